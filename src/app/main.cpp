#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include <QApplication>
#include <QFont>
#include <QScreen>

#include "app/AttachedWindows.h"
#include "app/MainWindow.h"
#include "app/MainWindowContext.h"
#include "app/TaskDatabase.h"
#include "config/ProgramFolder.h"
#include "editors/TaskEditor.h"
#include "notify/ShutdownWarning.h"
#include "platform/Clock.h"
#include "platform/MediaSoundPlayer.h"
#include "platform/ProcProcessKiller.h"
#include "platform/QtTrayIcon.h"
#include "platform/ScriptRunner.h"
#include "platform/ShellOpener.h"
#include "store/DataFolderSetup.h"

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tockly2011"));
    // Hidden in the tray the program runs on; only the end sequence or "退出" ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    // The windows are laid out in pixels for 12-pixel type, whose Chinese and
    // Latin letters both come from one CJK face when it is installed.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), font.family()});
    font.setPixelSize(12);
    QApplication::setFont(font);

    const std::filesystem::path programFolder = tockly::ProgramFolder();
    try {
        tockly::PrepareDataFolder(programFolder);
    } catch (const std::exception &error) {
        // Then the lists stay empty and the editors refuse to save, as without a database.
        std::cerr << "Zentick: " << error.what() << '\n';
    }
    platform::SystemClock clock;
    platform::MediaSoundPlayer reminderPlayer;
    platform::MediaSoundPlayer chimePlayer;
    platform::QtTrayIcon trayIcon;
    platform::ProcProcessKiller processKiller;
    platform::ShellOpener shellOpener;
    platform::ShellScriptRunner scriptRunner(programFolder);

    // The long-lived objects, once each and in this order; each window exists
    // hidden until it is shown.
    TaskDatabase taskDatabase;
    MainWindow mainWindow({programFolder, &taskDatabase, &clock, &reminderPlayer, &chimePlayer, &trayIcon,
                           &processKiller, [] { QCoreApplication::exit(0); }, &shellOpener, &scriptRunner});
    // The desktop note's place, until the note window itself comes.
    QWidget note;
    note.setWindowTitle(QStringLiteral("今日桌面"));
    const QRect desktop = mainWindow.screen()->availableGeometry();
    note.setGeometry(desktop.right() - 260, desktop.top() + 40, 240, 300);
    const EditorContext editorContext = mainWindow.editorContext();
    // The editors by kind number, each made when first opened: none is needed
    // before the window shows.
    std::array<std::unique_ptr<TaskEditor>, 5> editors;
    // The reminder popups are made by the main window, one per reminder.
    ShutdownWarning shutdownWarning(mainWindow.notifyContext(), &mainWindow);

    AttachedWindows windows;
    windows.note = &note;
    windows.editor = [&editors, editorContext, &mainWindow](int kindNumber) {
        std::unique_ptr<TaskEditor> &editor = editors.at(static_cast<std::size_t>(kindNumber));
        if (!editor)
            editor = std::make_unique<TaskEditor>(kEditorKinds.at(static_cast<std::size_t>(kindNumber)), editorContext,
                                                  &mainWindow);
        return editor.get();
    };
    windows.shutdownWarning = &shutdownWarning;
    mainWindow.attachWindows(windows);

    mainWindow.show();
    return QApplication::exec();
}
