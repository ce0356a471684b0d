#include <array>
#include <chrono>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <functional>
#include <memory>

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "app/AttachedWindows.h"
#include "app/MainWindow.h"
#include "app/MainWindowContext.h"
#include "app/StandardErrorBox.h"
#include "app/TaskDatabase.h"
#include "config/ConfigFiles.h"
#include "config/DataFolder.h"
#include "config/Launcher.h"
#include "config/ProgramFolder.h"
#include "editors/TaskEditor.h"
#include "note/DesktopNote.h"
#include "notify/ShutdownWarning.h"
#include "platform/Autostart.h"
#include "platform/Clock.h"
#include "platform/DesktopLayer.h"
#include "platform/MediaSoundPlayer.h"
#include "platform/ProcProcessKiller.h"
#include "platform/ProgramFont.h"
#include "platform/QtTrayIcon.h"
#include "platform/ScriptRunner.h"
#include "platform/ShellOpener.h"
#include "platform/SignalWatcher.h"
#include "platform/SingleInstance.h"
#include "platform/StandardTranslations.h"
#include "platform/WallClockAlarm.h"
#include "platform/WindowPlatform.h"
#include "settings/CalendarSyncControl.h"
#include "settings/CalendarSyncPage.h"
#include "settings/SkinChooser.h"
#include "settings/SkinEngine.h"
#include "settings/SystemSettingsDialog.h"
#include "store/DataFolderSetup.h"
#include "sync/SecretStore.h"
#include "sync/SyncScheduler.h"
#include "update/ProgramReplacement.h"
#include "update/UpdateModule.h"
#include "web/AboutDialog.h"
#include "web/FeedbackDialog.h"
#include "web/MainWindowWebPanels.h"
#include "web/NoteWebPanels.h"
#include "web/NotifyWebPanel.h"
#include "web/WebEngine.h"

namespace {

// A window made when first asked for, then kept: what it costs is not paid
// before the main window shows, nor at all when it is never opened.
template <typename Window, typename Make>
std::function<Window *()> MadeWhenFirstAsked(std::unique_ptr<Window> &window, Make make)
{
    return [&window, make] {
        if (!window)
            window = make();
        return window.get();
    };
}

}  // namespace

int main(int argc, char **argv)
{
    WebEngine::prepare();
    platform::ChooseWindowPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tockly2011"));
    platform::LoadStandardTranslations(application);
    // Hidden in the tray the program runs on; only the end sequence or "退出" ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    // The windows are laid out in pixels for this type.
    platform::UseProgramFont();

    const std::filesystem::path programFolder = tockly::ProgramFolder();
    const std::filesystem::path programFile = QCoreApplication::applicationFilePath().toStdString();
    std::filesystem::path dataFolder = programFolder;
    try {
        tockly::PrepareDataFolder(programFolder);
        dataFolder = tockly::DataFolder(programFolder);
    } catch (const std::exception &error) {
        // Then the lists stay empty and the editors refuse to save, as without a database.
        std::cerr << "Zentick: " << error.what() << '\n';
    }
    // One program per data folder: a later start shows the running one's window and ends.
    platform::SingleInstance singleInstance(dataFolder);
    if (singleInstance.claim() != platform::SingleInstance::Claim::Running) {
        std::cerr << "Zentick: already running on " << dataFolder.string() << '\n';
        return 0;
    }
    // This program has started: the one an update replaced is no longer needed.
    ProgramReplacement::RemoveOldProgram(programFile);
    platform::SystemClock clock;
    platform::MediaSoundPlayer reminderPlayer;
    platform::MediaSoundPlayer chimePlayer;
    platform::QtTrayIcon trayIcon;
    platform::ProcProcessKiller processKiller;
    platform::ShellOpener shellOpener;
    platform::ShellScriptRunner scriptRunner(programFolder);
    platform::WallClockAlarm wakeAlarm;
    // The session starts the installed launcher, or the running program itself.
    platform::XdgAutostart autostart(QString::fromStdString(
        tockly::StartCommand(programFolder, QCoreApplication::applicationFilePath().toStdString()).string()));
    const SkinEngine skinEngine(programFolder);

    // The long-lived objects, once each and in this order; each window exists
    // hidden until it is shown.
    TaskDatabase taskDatabase;
    MainWindow mainWindow({.programFolder = programFolder,
        .database = &taskDatabase,
        .clock = &clock,
        .reminderPlayer = &reminderPlayer,
        .chimePlayer = &chimePlayer,
        .trayIcon = &trayIcon,
        .processKiller = &processKiller,
        .endEventLoop = [] { QCoreApplication::exit(0); },
        .programStarter = &shellOpener,
        .scriptRunner = &scriptRunner,
        .startTimers = true,
        .wakeAlarm = &wakeAlarm});
    // The stored skin, or "beijing" when none is stored, before any window shows.
    skinEngine.apply(mainWindow.settings().style);
    // Made after the window's paint, while it is shown.
    MainWindowWebPanels webPanels(&mainWindow, programFolder);
    // The note's place is kept in a file named after the executable (Zentick.ini).
    const std::string executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    DesktopNote note({programFolder, tockly::WindowPlaceFile(programFolder, executableName),
                      platform::CompositorRunning(), platform::WindowPlacesReported()});
    const EditorContext editorContext = mainWindow.editorContext();
    // The editors by kind number, the dialogs and the shutdown warning, each
    // made when first opened: none is needed before the window shows.
    std::array<std::unique_ptr<TaskEditor>, 5> editors;
    std::unique_ptr<SkinChooser> skinChooser;
    std::unique_ptr<SystemSettingsDialog> systemSettings;
    std::unique_ptr<FeedbackDialog> feedback;
    std::unique_ptr<AboutDialog> about;
    std::unique_ptr<UpdateCheck> updateCheck;
    // The reminder popups are made by the main window, one per reminder.
    std::unique_ptr<ShutdownWarning> shutdownWarning;

    // The calendar sync: rounds on a thread of their own, the page from the
    // tray and the system settings, a failure told once in the tray, a change
    // still waiting sent at the end within a few seconds.
    tockly::sync::SecretStore secrets;
    tockly::sync::SyncScheduler syncScheduler(mainWindow.config(), taskDatabase.databaseFile(), secrets, clock);
    CalendarSyncControl calendarSync(syncScheduler, &mainWindow);
    QObject::connect(&syncScheduler, &tockly::sync::SyncScheduler::failureToTell, &mainWindow,
                     [&trayIcon](const QString &line) { trayIcon.showBalloon(QStringLiteral("日历同步"), line); });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &syncScheduler,
                     [&syncScheduler] { syncScheduler.finish(std::chrono::seconds(5)); });
    syncScheduler.start();

    AttachedWindows windows;
    windows.calendarSync = [&calendarSync] { return calendarSync.page(); };
    windows.note = &note;
    windows.saveNote = [&note] { note.save(); };
    windows.skinChooser = MadeWhenFirstAsked(skinChooser, [&] {
        return std::make_unique<SkinChooser>(mainWindow.config(), skinEngine, &mainWindow);
    });
    windows.systemSettings = MadeWhenFirstAsked(systemSettings, [&] {
        auto dialog = std::make_unique<SystemSettingsDialog>(mainWindow.config(), mainWindow.settings(), autostart,
                                                             &mainWindow);
        QObject::connect(dialog.get(), &SystemSettingsDialog::calendarSyncRequested, &mainWindow,
                         &MainWindow::openCalendarSync);
        return dialog;
    });
    windows.feedback = MadeWhenFirstAsked(feedback, [&] { return std::make_unique<FeedbackDialog>(&mainWindow); });
    windows.about = MadeWhenFirstAsked(about, [&] {
        return std::make_unique<AboutDialog>([&mainWindow] { return mainWindow.versionText(); }, &mainWindow);
    });
    windows.editor = [&editors, editorContext, &mainWindow](int kindNumber) {
        std::unique_ptr<TaskEditor> &editor = editors.at(static_cast<std::size_t>(kindNumber));
        if (!editor)
            editor = std::make_unique<TaskEditor>(kEditorKinds.at(static_cast<std::size_t>(kindNumber)), editorContext,
                                                  &mainWindow);
        return editor.get();
    };
    windows.shutdownWarning = MadeWhenFirstAsked(shutdownWarning, [&] {
        return std::make_unique<ShutdownWarning>(mainWindow.notifyContext(), &mainWindow);
    });
    // After "完成" the end sequence runs, then the new program starts.
    const auto checker = MadeWhenFirstAsked(updateCheck, [&] {
        return MakeUpdateCheck(
            UpdateSettings::Built(mainWindow.versionText(), programFile,
                                  [&mainWindow, &singleInstance](const std::filesystem::path &program) {
                                      if (!mainWindow.endProgram())
                                          return;
                                      // The new program takes the data folder over.
                                      singleInstance.release();
                                      QProcess::startDetached(QString::fromStdString(program.string()), {});
                                  }),
            &mainWindow);
    });
    windows.updateCheck = [checker] { checker()->start(); };
    windows.showWebPanel = [&programFolder](QWidget *host) { ShowNotifyWebPanel(host, programFolder); };
    mainWindow.attachWindows(windows);
    QObject::connect(&singleInstance, &platform::SingleInstance::showRequested, &mainWindow,
                     &MainWindow::restoreFromTray);

    // A session that ends (logout, shutdown, a shutdown task) sends SIGTERM,
    // sometimes SIGHUP or SIGINT: the program then ends as its close command
    // ends it, saving the note. Should the save fail, the error has been shown
    // and the program ends all the same, as the session is going.
    platform::SignalWatcher signalWatcher({SIGTERM, SIGHUP, SIGINT});
    QObject::connect(&signalWatcher, &platform::SignalWatcher::signalled, &mainWindow, [&mainWindow] {
        if (!mainWindow.endProgram())
            QCoreApplication::exit(0);
    });
    // The session manager asks first for the data to be saved; the program
    // runs on until the session ends it.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &mainWindow,
                     [&mainWindow, &note] { mainWindow.errorBox().guard([&note] { note.save(); }); });

    // Shown from inside the event loop: an end that comes while a first
    // message box is open (a signal) then ends the loop, not just the box's.
    QTimer::singleShot(0, &mainWindow, &QWidget::show);
    // The note's two web panels, a second after it shows: the web engine
    // never delays the windows.
    const NoteWebPanels noteWebPanels(note.bottomWebHolder, note.topWebPanel, programFolder);
    return QApplication::exec();
}
