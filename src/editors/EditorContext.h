#pragma once

// What the five task editors need from the main window: the open task table
// (or none), the upcoming grid to reload, the kind lists to reload or reopen, the
// settings files, the clock, the reminder sound player and the reminder sound
// held in memory.

#include <functional>
#include <string>

namespace tockly {
class ConfigFiles;
class TaskTable;
class UpcomingGrid;
}  // namespace tockly

namespace platform {
class Clock;
class SoundPlayer;
}  // namespace platform

struct EditorContext {
    // The open task table, or nullptr when the database could not be opened.
    std::function<tockly::TaskTable *()> table;
    tockly::UpcomingGrid *grid{nullptr};
    // reloadKindList(status, kind number) of the main window.
    std::function<void(int status, int kindNumber)> reloadKindList;
    // Runs a kind's list query again with the selection it had (active or
    // expired view), as the list's own chooser shows it.
    std::function<void(int kindNumber)> reopenKindList;
    const tockly::ConfigFiles *config{nullptr};
    const platform::Clock *clock{nullptr};
    platform::SoundPlayer *reminderPlayer{nullptr};
    // The reminder sound of the settings in memory (ClockMusic or the default).
    std::string *reminderSound{nullptr};
};
