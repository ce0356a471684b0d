#pragma once

// The settings the main window reads once at start and keeps in memory; a
// later change of the file takes effect at the next start.

#include <string>

#include "config/ConfigFiles.h"

namespace tockly {

// Where a due reminder shows; the value is the stored text of Hinttype.
enum class ReminderDisplay { Both = 0, Popup = 1, Notification = 2 };

struct StartupSettings {
    std::string reminderSound;  // a sound file path
    std::string shutdownSound;  // a sound file path
    bool autostart{false};
    bool hourlyChime{true};
    bool closeExits{true};  // off: the close button hides the window to the tray
    std::string style;      // the skin name; empty for the system's standard look
    ReminderDisplay reminderDisplay{ReminderDisplay::Both};
};

// Reads ClockMusic, OffMusic, Autorun, Clocktype, Closetype, Style and
// Hinttype in this order. An empty sound gives the sound shipped under Music/.
StartupSettings ReadStartupSettings(const ConfigFiles &files);

// A switch of section System: exactly "0" is on.
bool SwitchIsOn(const std::string &text);

// The stored text of a reminder display, and the display of a stored text.
std::string ReminderDisplayText(ReminderDisplay display);
ReminderDisplay ReminderDisplayFromText(const std::string &text);

}  // namespace tockly
