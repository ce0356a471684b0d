#pragma once

// What the reminder popup and the shutdown warning need from the main window:
// the open task table (or none), the upcoming grid and the kind lists to
// reload, the clock, the reminder player, the task editors and the runner of
// the shutdown script.

#include <functional>

class QWidget;
class TaskEditor;

namespace tockly {
class TaskTable;
class UpcomingGrid;
}  // namespace tockly

namespace platform {
class Clock;
class ScriptRunner;
class SoundPlayer;
}  // namespace platform

struct NotifyContext {
    // The open task table, or nullptr when the database could not be opened.
    std::function<tockly::TaskTable *()> table;
    tockly::UpcomingGrid *grid{nullptr};
    // Runs a kind's list query again with the selection it had.
    std::function<void(int kindNumber)> reopenKindList;
    const platform::Clock *clock{nullptr};
    // reminderPlayer of the main window: the reminder and shutdown sounds.
    platform::SoundPlayer *reminderPlayer{nullptr};
    // The editor of a kind number, or nullptr when it is not there.
    std::function<TaskEditor *(int kindNumber)> editor;
    platform::ScriptRunner *scriptRunner{nullptr};
    // Shows the maker's page in the window's web panel `host`, at each showing;
    // empty: the panel stays blank.
    std::function<void(QWidget *host)> showWebPanel;
    // False in tests that step the shutdown countdown themselves.
    bool startTimers{true};
};
