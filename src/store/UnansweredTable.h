#pragma once

// Which one-time reminders rang and were not answered yet ("完成" or "延时"),
// in a table of its own beside Task in the task database: the Task table
// and its columns stay as every earlier version and `tockly` know them. A
// mark is made when the reminder rings, so that a popup closed unanswered, or
// still open when the program ended (or crashed), is listed at the next
// start. An answer needs no write here: a mark whose task is no longer active
// with the date and time it rang at is answered (FindUnanswered). The table
// carries a schema version; a database written by a newer version is
// refused, not changed.

#include <cstdint>
#include <string>
#include <vector>

#include "store/TaskTable.h"

namespace tockly {

inline constexpr int kUnansweredSchemaVersion = 1;

struct UnansweredMark {
    std::int64_t taskId{0};
    std::string moment;  // when it rang, "yyyy-mm-dd hh:nn:ss"
    std::string date;    // the task's taskdate and tasktemptime as it rang
    std::string time;
    friend bool operator==(const UnansweredMark &, const UnansweredMark &) = default;
};

class UnansweredTable final {
public:
    // Makes the table when the database has none yet. Throws DatabaseError.
    explicit UnansweredTable(TaskTable &tasks);

    // By task: a task that rings again replaces its former mark.
    void mark(const UnansweredMark &mark);
    // Oldest moment first.
    std::vector<UnansweredMark> marks();
    void forget(std::int64_t taskId);

private:
    TaskTable &m_tasks;
};

}  // namespace tockly
