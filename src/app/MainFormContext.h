#pragma once

// What the main window is given when it is made: the program folder, the data
// module and the adapters of the desktop. Tests pass a temporary folder, a
// fake clock, silent players, a fake tray and a fake process killer, and
// see the event loop ended without ending their own.

#include <filesystem>
#include <functional>

class TDataModule1;

namespace platform {
class Clock;
class ProcessKiller;
class SoundPlayer;
class TrayIcon;
}  // namespace platform

struct MainFormContext {
    std::filesystem::path programFolder;
    TDataModule1 *dataModule{nullptr};
    const platform::Clock *clock{nullptr};
    platform::SoundPlayer *mediaPlayer1{nullptr};  // reminders and shutdowns
    platform::SoundPlayer *mediaPlayer2{nullptr};  // the hourly chime
    platform::TrayIcon *trayIcon{nullptr};
    platform::ProcessKiller *processKiller{nullptr};
    // Leaves the program's event loop with exit code 0, which ends the process.
    std::function<void()> endEventLoop;
};
