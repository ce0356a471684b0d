#pragma once

// What the main window is given when it is made: the program folder, the data
// module and the adapters of the desktop. Tests pass a temporary folder, a
// fake clock, silent players, a fake tray, a fake process killer, a
// recording program starter and a wake alarm they ring themselves, and see the event loop ended without ending their own.

#include <filesystem>
#include <functional>

class TaskDatabase;

namespace platform {
class Clock;
class ProcessKiller;
class ScriptRunner;
class SoundPlayer;
class TrayIcon;
class WakeAlarm;
}  // namespace platform

namespace tockly {
class ProgramStarter;
}

struct MainWindowContext {
    std::filesystem::path programFolder;
    TaskDatabase *database{nullptr};
    const platform::Clock *clock{nullptr};
    platform::SoundPlayer *reminderPlayer{nullptr};  // reminders and shutdowns
    platform::SoundPlayer *chimePlayer{nullptr};     // the hourly chime
    platform::TrayIcon *trayIcon{nullptr};
    platform::ProcessKiller *processKiller{nullptr};
    // Leaves the program's event loop with exit code 0, which ends the process.
    std::function<void()> endEventLoop;
    // Opens the program or document of a due run-program task.
    tockly::ProgramStarter *programStarter{nullptr};
    // Starts Config/down.bat when a shutdown is not answered or hastened.
    platform::ScriptRunner *scriptRunner{nullptr};
    // False in tests that fire the timers' ticks themselves: the timers, and
    // the shutdown warning's countdown, are then never started.
    bool startTimers{true};
    // Wakes the scan and the chime while the window is hidden, in place of
    // the once-a-second timers.
    platform::WakeAlarm *wakeAlarm{nullptr};
};
