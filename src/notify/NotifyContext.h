#pragma once

// What the reminder popup, the shutdown warning and the missed reminders
// window are made with: the open task table (or none) to read, the one writer
// of tasks, the clock, the reminder player and the runner of the shutdown script.

#include <functional>

namespace tockly {
class TaskTable;
}  // namespace tockly

class TaskWrites;

namespace platform {
class Clock;
class ScriptRunner;
class SoundPlayer;
}  // namespace platform

struct NotifyContext {
    // The open task table, or nullptr when the database could not be opened.
    std::function<tockly::TaskTable *()> table;
    // Expires and snoozes; the lists and the grid hear of it from there.
    TaskWrites *writes{nullptr};
    const platform::Clock *clock{nullptr};
    // reminderPlayer of the main window: the reminder and shutdown sounds.
    platform::SoundPlayer *reminderPlayer{nullptr};
    platform::ScriptRunner *scriptRunner{nullptr};
    // False in tests that step the shutdown countdown themselves.
    bool startTimers{true};
};
