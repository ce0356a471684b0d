#pragma once

// The desktop as the program meets it: the clock, the sound players, the tray,
// what starts programs and scripts or ends processes, the wake alarm, the
// notifications, the session's autostart, the web views, the update check,
// the data folder's claim, how an update's program starts and how the event
// loop ends. The program passes the real ones; tests pass fakes, a web view
// maker that makes none, an update check that counts its starts, and leave
// the timers stopped.

#include <filesystem>
#include <functional>
#include <memory>

#include "web/WebPanel.h"

class QWidget;
class UpdateCheck;
struct UpdateSettings;

namespace platform {
class Autostart;
class Clock;
class DesktopNotifications;
class ProcessKiller;
class ScriptRunner;
class SingleInstance;
class SoundPlayer;
class TrayIcon;
class WakeAlarm;
}  // namespace platform

namespace tockly {
class ProgramStarter;
}

struct DesktopAdapters {
    const platform::Clock *clock{nullptr};
    platform::SoundPlayer *reminderPlayer{nullptr};  // reminders and shutdowns
    platform::SoundPlayer *chimePlayer{nullptr};     // the hourly chime
    platform::TrayIcon *trayIcon{nullptr};
    platform::ProcessKiller *processKiller{nullptr};
    // Opens the program or document of a due run-program task.
    tockly::ProgramStarter *programStarter{nullptr};
    // Starts Config/down.bat when a shutdown is not answered or hastened.
    platform::ScriptRunner *scriptRunner{nullptr};
    platform::WakeAlarm *wakeAlarm{nullptr};
    // The desktop's notifications; none: reminders show as popups alone.
    platform::DesktopNotifications *notifications{nullptr};
    platform::Autostart *autostart{nullptr};
    WebViewFactory makeWebView;
    // Makes the update check of the "检查更新" item (MakeUpdateCheck).
    std::function<std::unique_ptr<UpdateCheck>(const UpdateSettings &settings, QWidget *window)> makeUpdateCheck;
    // This process's claim on the data folder: a later start's request shows
    // the main window, an update gives the folder up to its new program. None
    // in tests that start no second program.
    platform::SingleInstance *singleInstance{nullptr};
    // Starts the program an update put in place, on the same data folder.
    std::function<void(const std::filesystem::path &program)> startReplacement;
    // Leaves the program's event loop with exit code 0, which ends the process.
    std::function<void()> endEventLoop;
    // The note: a compositor shows see-through pixels; the window system reports window places.
    bool compositing{true};
    bool placesReported{true};
    // False in tests that fire the timers' ticks themselves.
    bool startTimers{true};
};
