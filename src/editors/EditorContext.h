#pragma once

// What the five task editors are made with: the open task table (or none) to
// read, the one writer of tasks, the settings files, the clock, the reminder
// sound player and the reminder sound held in memory.

#include <functional>
#include <string>

namespace tockly {
class ConfigFiles;
class TaskTable;
}  // namespace tockly

class TaskWrites;

namespace platform {
class Clock;
class SoundPlayer;
}  // namespace platform

struct EditorContext {
    // The open task table, or nullptr when the database could not be opened.
    std::function<tockly::TaskTable *()> table;
    // Saves the editor's task; the lists and the grid hear of it from there.
    TaskWrites *writes{nullptr};
    const tockly::ConfigFiles *config{nullptr};
    const platform::Clock *clock{nullptr};
    platform::SoundPlayer *reminderPlayer{nullptr};
    // The reminder sound of the settings in memory (ClockMusic or the default).
    std::string *reminderSound{nullptr};
};
