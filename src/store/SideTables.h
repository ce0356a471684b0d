#pragma once

// Tables of the program's own beside Task in the task database (the calendar
// sync's state, the unanswered reminders): made when missing, with their
// schema version in a one-row table of their own, so that Task and the
// database header stay as earlier versions wrote them.

#include <string_view>

#include "store/TaskTable.h"

namespace tockly {

struct SideTablesSchema {
    std::string_view create;        // CREATE TABLE IF NOT EXISTS …, the version table among them
    std::string_view versionTable;  // one column `version`
    int version;
    std::string_view what;          // for messages: "sync", …
};

// Makes the tables in one transaction and stores the version in a new
// version table. Throws DatabaseError when they cannot be made or are of a
// newer version than `schema.version`: such tables are refused, not changed.
void MakeSideTables(TaskTable &tasks, const SideTablesSchema &schema);

}  // namespace tockly
