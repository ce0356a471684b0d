/*
 * Keeps marks for reminders that rang in the Unanswered table, using the TaskTable's connection.
 * The constructor passes the creation script, the version table's name and the schema version to
 * MakeSideTables. After that, mark, marks and forget each run a single statement.
 */
#include "store/UnansweredTable.h"

#include "store/SideTables.h"
#include "store/SqliteStatement.h"

namespace tockly {

namespace {

// taskid is the primary key, so INSERT OR REPLACE in mark swaps out a task's earlier mark. The
// date and time columns default to empty text.
constexpr const char *kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS UnansweredVersion (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS Unanswered (
    taskid INTEGER PRIMARY KEY,
    moment TEXT NOT NULL,
    taskdate TEXT NOT NULL DEFAULT '',
    tasktemptime TEXT NOT NULL DEFAULT ''
);
)sql";

}  // namespace

UnansweredTable::UnansweredTable(TaskTable &tasks) : m_tasks(tasks)
{
    MakeSideTables(m_tasks, {kCreateTables, "UnansweredVersion", kUnansweredSchemaVersion, "unanswered reminders"});
}

void UnansweredTable::mark(const UnansweredMark &mark)
{
    SqliteStatement write(m_tasks.connection(),
        "INSERT OR REPLACE INTO Unanswered (taskid, moment, taskdate, tasktemptime) VALUES (?, ?, ?, ?)",
        m_tasks.file());
    write.bind(1, mark.taskId);
    write.bind(2, mark.moment);
    write.bind(3, mark.date);
    write.bind(4, mark.time);
    write.step();
}

std::vector<UnansweredMark> UnansweredTable::marks()
{
    // moment is compared as text. In the "yyyy-mm-dd hh:nn:ss" form, text order is time order;
    // taskid breaks ties.
    SqliteStatement read(m_tasks.connection(),
        "SELECT taskid, moment, taskdate, tasktemptime FROM Unanswered ORDER BY moment, taskid", m_tasks.file());
    std::vector<UnansweredMark> marks;
    while (read.step())
        marks.push_back({read.integer(0), read.text(1), read.text(2), read.text(3)});
    return marks;
}

void UnansweredTable::forget(std::int64_t taskId)
{
    // Deleting an id with no mark does nothing and raises nothing.
    SqliteStatement write(m_tasks.connection(), "DELETE FROM Unanswered WHERE taskid = ?", m_tasks.file());
    write.bind(1, taskId);
    write.step();
}

}  // namespace tockly
