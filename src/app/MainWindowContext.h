#pragma once

// What the main window is given when it is made: the program folder, the
// settings in memory, the reminder engine and the adapters of the desktop.
// Tests pass a temporary folder, an engine on a fake clock, a silent player,
// a fake tray and a fake process killer, and see the event loop ended
// without ending their own.

#include <filesystem>
#include <functional>

class ReminderEngine;

namespace platform {
class ProcessKiller;
class ScriptRunner;
class SoundPlayer;
class TrayIcon;
}  // namespace platform

namespace tockly {
struct StartupSettings;
}

struct MainWindowContext {
    std::filesystem::path programFolder;
    // The settings read at start, kept in memory while the program runs.
    tockly::StartupSettings *settings{nullptr};
    ReminderEngine *engine{nullptr};
    platform::SoundPlayer *reminderPlayer{nullptr};  // reminders and shutdowns
    platform::TrayIcon *trayIcon{nullptr};
    platform::ProcessKiller *processKiller{nullptr};
    // Leaves the program's event loop with exit code 0, which ends the process.
    std::function<void()> endEventLoop;
    // Starts Config/down.bat when a shutdown is not answered or hastened.
    platform::ScriptRunner *scriptRunner{nullptr};
};
