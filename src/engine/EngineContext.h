#pragma once

// What the reminder engine is made with: the program folder, the settings
// held in memory and the adapters of the desktop. Tests pass a temporary
// folder, a fake clock, a silent chime player, a recording program starter
// and a wake alarm they ring themselves, and leave the timers stopped.

#include <filesystem>

namespace platform {
class Clock;
class SoundPlayer;
class WakeAlarm;
}  // namespace platform

namespace tockly {
class ProgramStarter;
struct StartupSettings;
}  // namespace tockly

struct EngineContext {
    std::filesystem::path programFolder;
    // The settings in memory; the engine reads the hourly chime's switch at each full hour.
    const tockly::StartupSettings *settings{nullptr};
    const platform::Clock *clock{nullptr};
    platform::SoundPlayer *chimePlayer{nullptr};
    // Opens the program or document of a due run-program task.
    tockly::ProgramStarter *programStarter{nullptr};
    // Wakes the scan and the chime while no window shows, in place of the
    // once-a-second timers.
    platform::WakeAlarm *wakeAlarm{nullptr};
    // False in tests that fire the timers' ticks themselves: the timers are then never started.
    bool startTimers{true};
};
