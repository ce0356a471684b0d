#include <exception>
#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QFont>
#include <QScreen>

#include "app/MainFormContext.h"
#include "app/MainFormWindows.h"
#include "app/TDataModule1.h"
#include "app/TMainForm.h"
#include "config/ProgramFolder.h"
#include "editors/TClockForm.h"
#include "editors/TExeForm.h"
#include "editors/TOffForm.h"
#include "editors/TTimeForm.h"
#include "editors/TTodaysetForm.h"
#include "notify/TOffHintForm.h"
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
    platform::MediaSoundPlayer mediaPlayer1;
    platform::MediaSoundPlayer mediaPlayer2;
    platform::QtTrayIcon trayIcon;
    platform::ProcProcessKiller processKiller;
    platform::ShellOpener shellOpener;
    platform::ShellScriptRunner scriptRunner(programFolder);

    // The long-lived objects, once each and in this order; each window exists
    // hidden until it is shown.
    TDataModule1 DataModule1;
    TMainForm MainForm({programFolder, &DataModule1, &clock, &mediaPlayer1, &mediaPlayer2, &trayIcon, &processKiller,
                        [] { QCoreApplication::exit(0); }, &shellOpener, &scriptRunner});
    // The desktop note's place, until the note window itself comes.
    QWidget TodayForm;
    TodayForm.setWindowTitle(QStringLiteral("今日桌面"));
    const QRect desktop = MainForm.screen()->availableGeometry();
    TodayForm.setGeometry(desktop.right() - 260, desktop.top() + 40, 240, 300);
    const EditorContext editorContext = MainForm.editorContext();
    TClockForm ClockForm(editorContext, &MainForm);
    TExeForm ExeForm(editorContext, &MainForm);
    TOffForm OffForm(editorContext, &MainForm);
    TTodaysetForm TodaysetForm(editorContext, &MainForm);
    TTimeForm TimeForm(editorContext, &MainForm);
    // The reminder popups are made by the main window, one per reminder.
    TOffHintForm OffHintForm(MainForm.notifyContext(), &MainForm);

    MainFormWindows windows;
    windows.TodayForm = &TodayForm;
    windows.editors = {&TodaysetForm, &ClockForm, &ExeForm, &OffForm, &TimeForm};
    windows.OffHintForm = &OffHintForm;
    MainForm.attachWindows(windows);

    MainForm.show();
    return QApplication::exec();
}
