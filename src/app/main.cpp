#include <exception>
#include <filesystem>
#include <iostream>

#include <QApplication>

#include "app/TocklyApplication.h"
#include "config/DataFolder.h"
#include "config/Launcher.h"
#include "config/ProgramFolder.h"
#include "platform/Autostart.h"
#include "platform/Clock.h"
#include "platform/DesktopLayer.h"
#include "platform/FreedesktopNotifications.h"
#include "platform/MediaSoundPlayer.h"
#include "platform/ProcProcessKiller.h"
#include "platform/ProgramFont.h"
#include "platform/QtTrayIcon.h"
#include "platform/ScriptRunner.h"
#include "platform/ShellOpener.h"
#include "platform/SingleInstance.h"
#include "platform/StandardTranslations.h"
#include "platform/UserEnvironment.h"
#include "platform/WallClockAlarm.h"
#include "platform/WindowPlatform.h"
#include "store/DataFolderSetup.h"
#include "updatehost/ProgramReplacement.h"
#include "updatehost/UpdateModule.h"
#include "web/WebEngine.h"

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
    platform::FreedesktopNotifications notifications(QDBusConnection::sessionBus());
    // The session starts the installed launcher, or the running program itself.
    platform::XdgAutostart autostart(QString::fromStdString(tockly::StartCommand(programFolder, programFile).string()));
    TocklyApplication tockly(programFolder, {.clock = &clock,
        .reminderPlayer = &reminderPlayer,
        .chimePlayer = &chimePlayer,
        .trayIcon = &trayIcon,
        .processKiller = &processKiller,
        .programStarter = &shellOpener,
        .scriptRunner = &scriptRunner,
        .wakeAlarm = &wakeAlarm,
        .notifications = &notifications,
        .autostart = &autostart,
        .makeWebView = WebEngine::makeView,
        .makeUpdateCheck = MakeUpdateCheck,
        .singleInstance = &singleInstance,
        // It chooses its own platform and engine switches, as this one did.
        .startReplacement = [](const std::filesystem::path &program) {
            platform::StartForUser(QString::fromStdString(program.string()), {});
        },
        .endEventLoop = [] { QCoreApplication::exit(0); },
        .compositing = platform::CompositorRunning(),
        .placesReported = platform::WindowPlacesReported(),
        .startTimers = true});
    return tockly.run();
}
