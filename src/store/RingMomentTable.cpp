/*
 * Keeps two side tables for tasks that ring on their kept item. RingingTask marks such a task and
 * holds its rule in words, and RingMoment holds its moments as formatted local text. A trigger on
 * Task removes both when the task is deleted. Readers join against Task or start from
 * ringingTasks.
 */
#include "store/RingMomentTable.h"

#include "store/SideTables.h"
#include "store/SqliteStatement.h"

namespace tockly {

namespace {

constexpr const char *kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS RingMomentVersion (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS RingingTask (
    taskid INTEGER PRIMARY KEY,
    words TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS RingMoment (
    taskid INTEGER NOT NULL,
    moment TEXT NOT NULL,
    title TEXT NOT NULL,
    memo TEXT NOT NULL,
    PRIMARY KEY (taskid, moment)
);
CREATE TRIGGER IF NOT EXISTS RingMomentForget AFTER DELETE ON Task
BEGIN
    DELETE FROM RingingTask WHERE taskid = old.id;
    DELETE FROM RingMoment WHERE taskid = old.id;
END;
)sql";

}  // namespace

RingMomentTable::RingMomentTable(TaskTable &tasks) : m_tasks(tasks)
{
    MakeSideTables(m_tasks, {kCreateTables, "RingMomentVersion", kRingMomentSchemaVersion, "ring moment"});
}

void RingMomentTable::markRinging(std::int64_t taskId, const std::string &ruleWords)
{
    SqliteStatement write(
        m_tasks.connection(), "INSERT OR REPLACE INTO RingingTask (taskid, words) VALUES (?, ?)", m_tasks.file());
    write.bind(1, taskId);
    write.bind(2, ruleWords);
    write.step();
}

std::optional<std::string> RingMomentTable::ruleWords(std::int64_t taskId)
{
    SqliteStatement select(m_tasks.connection(), "SELECT words FROM RingingTask WHERE taskid = ?", m_tasks.file());
    select.bind(1, taskId);
    if (!select.step())
        return std::nullopt;
    return select.text(0);
}

void RingMomentTable::showRuleWords(std::int64_t taskId)
{
    // The update only takes effect when the task is marked ringing with non-empty words; otherwise
    // tasktime stays as it is. ?1 is bound once and used three times.
    SqliteStatement write(m_tasks.connection(),
        "UPDATE Task SET tasktime = (SELECT words FROM RingingTask WHERE taskid = ?1) "
        "WHERE id = ?1 AND EXISTS (SELECT 1 FROM RingingTask WHERE taskid = ?1 AND words <> '')",
        m_tasks.file());
    write.bind(1, taskId);
    write.step();
}

std::vector<std::int64_t> RingMomentTable::ringingTasks()
{
    SqliteStatement select(m_tasks.connection(),
        "SELECT r.taskid FROM RingingTask r JOIN Task t ON t.id = r.taskid ORDER BY r.taskid", m_tasks.file());
    std::vector<std::int64_t> ids;
    while (select.step())
        ids.push_back(select.integer(0));
    return ids;
}

void RingMomentTable::replace(std::int64_t taskId, const std::vector<RingMoment> &moments)
{
    m_tasks.Transaction([&] {
        // Deleting and inserting happen in one transaction, so the task's moments change all at
        // once. An empty list simply clears them.
        SqliteStatement remove(m_tasks.connection(), "DELETE FROM RingMoment WHERE taskid = ?", m_tasks.file());
        remove.bind(1, taskId);
        remove.step();
        SqliteStatement write(m_tasks.connection(),
            "INSERT OR REPLACE INTO RingMoment (taskid, moment, title, memo) VALUES (?, ?, ?, ?)", m_tasks.file());
        for (const RingMoment &moment : moments) {
            // reset lets the one prepared insert run again for each moment.
            write.reset();
            write.bind(1, taskId);
            write.bind(2, FormatDateTime(moment.moment));
            write.bind(3, moment.title);
            write.bind(4, moment.memo);
            write.step();
        }
    });
}

std::map<std::int64_t, std::vector<RingMoment>> RingMomentTable::momentsFrom(const DateTime &from)
{
    std::map<std::int64_t, std::vector<RingMoment>> found;
    // found[id] creates an empty list for each ringing task. A task without moments still appears,
    // and rows of unmarked tasks are skipped below.
    for (const std::int64_t id : ringingTasks())
        found[id];
    SqliteStatement select(m_tasks.connection(),
        "SELECT taskid, moment, title, memo FROM RingMoment WHERE moment >= ? ORDER BY taskid, moment", m_tasks.file());
    // The >= compares the stored text, not a time value, so the filter relies on FormatDateTime
    // writing text that sorts the way times do.
    select.bind(1, FormatDateTime(from));
    while (select.step()) {
        const auto list = found.find(select.integer(0));
        if (list == found.end())
            continue;
        try {
            list->second.push_back({ReadDateTime(select.text(1)), select.text(2), select.text(3)});
        } catch (const ConversionError &) {
            // A moment that does not read rings nowhere; the next refresh rewrites it.
        }
    }
    return found;
}

bool HasRingMomentTables(TaskTable &tasks)
{
    SqliteStatement exists(
        tasks.connection(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'RingingTask'", tasks.file());
    // A row means the table exists; unlike the constructor, this creates nothing.
    return exists.step();
}

std::map<std::int64_t, std::vector<RingMoment>> ReadRingMoments(TaskTable &tasks)
{
    if (!HasRingMomentTables(tasks))
        return {};
    // The check comes first, so a database that is only read gets no new tables. A from of day 1
    // of month 1 of year 1 lets every stored moment pass.
    return RingMomentTable(tasks).momentsFrom({{1, 1, 1}, {}});
}

}  // namespace tockly
