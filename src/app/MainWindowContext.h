#pragma once

// What the main window is given when it is made: the settings in memory, the
// reminder engine and the tray icon (a fake in tests).

class ReminderEngine;

namespace platform {
class TrayIcon;
}

namespace tockly {
struct StartupSettings;
}

struct MainWindowContext {
    // The settings read at start, kept in memory while the program runs.
    tockly::StartupSettings *settings{nullptr};
    ReminderEngine *engine{nullptr};
    platform::TrayIcon *trayIcon{nullptr};
};
