#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include <QApplication>
#include <QFont>
#include <QProcess>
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
#include "update/ProgramReplacement.h"
#include "update/UpdateChecker.h"
#include "web/AboutDialog.h"
#include "web/FeedbackDialog.h"
#include "web/MainWindowWebPanels.h"
#include "web/NotifyWebPanel.h"
#include "web/WebEngine.h"

int main(int argc, char **argv)
{
    WebEngine::prepare();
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
    const std::filesystem::path programFile = QCoreApplication::applicationFilePath().toStdString();
    // This program has started: the one an update replaced is no longer needed.
    ProgramReplacement::RemoveOldProgram(programFile);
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
    // Made when the window has first been painted.
    MainWindowWebPanels webPanels(&mainWindow, programFolder);
    // The desktop note's place, until the note window itself comes.
    QWidget note;
    note.setWindowTitle(QStringLiteral("今日桌面"));
    const QRect desktop = mainWindow.screen()->availableGeometry();
    note.setGeometry(desktop.right() - 260, desktop.top() + 40, 240, 300);
    const EditorContext editorContext = mainWindow.editorContext();
    // The editors by kind number, made in the order alarm, program, shutdown,
    // schedule, countdown.
    std::array<std::unique_ptr<TaskEditor>, 5> editors;
    for (const int kindNumber : {1, 2, 3, 0, 4})
        editors.at(kindNumber) = std::make_unique<TaskEditor>(kEditorKinds.at(kindNumber), editorContext, &mainWindow);
    // The reminder popups are made by the main window, one per reminder.
    ShutdownWarning shutdownWarning(mainWindow.notifyContext(), &mainWindow);
    FeedbackDialog feedback(&mainWindow);
    AboutDialog about([&mainWindow] { return mainWindow.versionText(); }, &mainWindow);
    // After "完成" the end sequence runs, then the new program starts.
    UpdateChecker updateChecker(UpdateSettings::Built(mainWindow.versionText(), programFile,
                                                      [&mainWindow](const std::filesystem::path &program) {
                                                          if (mainWindow.endProgram())
                                                              QProcess::startDetached(QString::fromStdString(program.string()), {});
                                                      }),
                                &mainWindow);

    AttachedWindows windows;
    windows.note = &note;
    for (std::size_t kindNumber = 0; kindNumber < editors.size(); ++kindNumber)
        windows.editors.at(kindNumber) = editors.at(kindNumber).get();
    windows.shutdownWarning = &shutdownWarning;
    windows.feedback = &feedback;
    windows.about = &about;
    windows.updateCheck = [&updateChecker] { updateChecker.start(); };
    windows.showWebPanel = [&programFolder](QWidget *host) { ShowNotifyWebPanel(host, programFolder); };
    mainWindow.attachWindows(windows);

    mainWindow.show();
    return QApplication::exec();
}
