#pragma once

// The save procedure of the five task editors ("确定"): validation in the
// editors' order, then one insert or one update. The editor windows and the
// command line both save through SaveTask; neither writes the table otherwise.

#include <cstdint>
#include <string>

#include "lunar/DateText.h"

namespace tockly {

class TaskTable;

// What an editor holds when its values are saved.
struct TaskEditorValues {
    int kindNumber{1};        // the editor's kind (TaskKinds numbering)
    std::string caption;      // the window caption: the kind's creating caption means create
    std::string idText{"0"};  // the editor's hidden task id: the task to change
    std::string title;
    std::string memo;  // memo; program path for "程序"; unused for "关机"
    Date date;
    TimeOfDay time;
    bool lunar{false};
    int repeatCode{1};  // 1 once .. 6 yearly
    int runMode{1};     // "程序" only: 1 normal, 2 minimised, 3 maximised
};

struct TaskSaveResult {
    bool saved{false};
    std::int64_t id{0};          // the new or changed task
    std::string message;         // the editor's message box text when not saved
    bool focusTitle{false};      // the title field takes the focus
    bool databaseFailed{false};  // the database is closed or its statement failed (the values were fine)
    std::string detail;          // the database or conversion error behind the message, if any
};

// Saves at the moment `now`; `table` is null when the database is not open.
// The kind number must be one of TaskKinds (std::invalid_argument otherwise).
TaskSaveResult SaveTask(const TaskEditorValues &values, const DateTime &now, TaskTable *table);

// The repetition choices an editor offers: the countdown editor only once and daily.
bool RepeatOffered(int kindNumber, int repeatCode);

}  // namespace tockly
