/*
 * Keeps a TaskCalendar table in the task database, linking each task id to a calendar uid, a
 * moment text and an occurrence flag. The constructor compares SQLite's user_version with
 * kSchemaVersion. A newer version throws, and an older one runs the schema script, which creates
 * the table, an index on uid and a trigger that drops a link when its task row is deleted, then
 * sets the version to 1. Links and LinkOf read rows through readLinks, and Save inserts or
 * overwrites by task id.
 */
#include "store/CalendarLinkTable.h"

#include <string_view>

#include "store/SqliteStatement.h"
#include "store/TaskTable.h"

namespace tockly {

namespace {

// Every object here is created IF NOT EXISTS, so running the script over a database that already
// has some of them leaves those untouched.
constexpr std::string_view kSchema = R"(
CREATE TABLE IF NOT EXISTS TaskCalendar (
    taskid INTEGER PRIMARY KEY,
    uid TEXT NOT NULL,
    moment TEXT NOT NULL DEFAULT '',
    occurrence INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS TaskCalendarUid ON TaskCalendar(uid);
CREATE TRIGGER IF NOT EXISTS TaskCalendarForget AFTER DELETE ON Task
BEGIN
    DELETE FROM TaskCalendar WHERE taskid = old.id;
END;
PRAGMA user_version = 1;
)";

// The join drops links whose task row is missing, and the rows come back ordered by task id.
constexpr std::string_view kLinks = "Select l.taskid, l.uid, l.moment, l.occurrence from TaskCalendar l "
                                    "join Task t on t.id = l.taskid order by l.taskid";
constexpr std::string_view kLinkOf = "Select taskid, uid, moment, occurrence from TaskCalendar where taskid=?";
constexpr std::string_view kSave = "Insert or replace into TaskCalendar (taskid, uid, moment, occurrence) "
                                   "values (?,?,?,?)";

std::vector<CalendarLink> readLinks(SqliteStatement &select)
{
    std::vector<CalendarLink> links;
    while (select.step())
        links.push_back({select.integer(0), select.text(1), select.text(2), select.integer(3) != 0});
    return links;
}

}  // namespace

CalendarLinkTable::CalendarLinkTable(TaskTable &table) : m_table{table}
{
    SqliteStatement version(m_table.connection(), "PRAGMA user_version", m_table.file());
    version.step();
    const std::int64_t found = version.integer(0);
    if (found > kSchemaVersion)
        throw DatabaseError("task database " + m_table.file().string() + " has calendar links of version "
            + std::to_string(found) + ", newer than this program reads (" + std::to_string(kSchemaVersion) + ")");
    // A fresh database reports user_version 0, so the script runs there.
    if (found < kSchemaVersion)
        m_table.Execute(kSchema);
}

std::vector<CalendarLink> CalendarLinkTable::Links()
{
    SqliteStatement select(m_table.connection(), kLinks, m_table.file());
    return readLinks(select);
}

std::optional<CalendarLink> CalendarLinkTable::LinkOf(std::int64_t taskId)
{
    SqliteStatement select(m_table.connection(), kLinkOf, m_table.file());
    select.bind(1, taskId);
    // taskid is the primary key, so at most one row can match.
    std::vector<CalendarLink> links = readLinks(select);
    if (links.empty())
        return std::nullopt;
    return std::move(links.front());
}

void CalendarLinkTable::Save(const CalendarLink &link)
{
    SqliteStatement insert(m_table.connection(), kSave, m_table.file());
    insert.bind(1, link.taskId);
    insert.bind(2, link.uid);
    insert.bind(3, link.moment);
    // Insert or replace means saving a task id that is already linked overwrites its uid, moment
    // and occurrence.
    insert.bind(4, static_cast<std::int64_t>(link.occurrence ? 1 : 0));
    insert.step();
}

}  // namespace tockly
