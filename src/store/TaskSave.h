#pragma once

// The save procedure of the five task editors ("确定"): validation in the
// editors' order, then one insert or one update. The editor windows and the
// command line both save through SaveTask; neither writes the table otherwise.

#include <cstdint>
#include <optional>
#include <string>

#include "lunar/DateText.h"
#include "store/Task.h"

namespace tockly {

class TaskTable;

struct TaskSaveResult {
    bool saved{false};
    std::int64_t id{0};          // the new or changed task
    std::string message;         // the editor's message box text when not saved
    bool focusTitle{false};      // the title field takes the focus
    bool databaseFailed{false};  // the database is closed or its statement failed (the values were fine)
    std::string detail;          // the database or conversion error behind the message, if any
};

// Saves `task` at the moment `now`: creates a new task when `changing` is
// none, else rewrites the task with that id (and makes it active). `table` is
// null when the database is not open. The task must have its kind, date, time
// and repeat (std::invalid_argument otherwise); what it was read with is not
// written back, only its typed fields.
TaskSaveResult SaveTask(
    const Task &task, std::optional<std::int64_t> changing, const DateTime &now, TaskTable *table);

}  // namespace tockly
