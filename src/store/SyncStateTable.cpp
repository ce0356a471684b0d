/*
 * Keeps the calendar sync's state in its own tables: one collection row with its sync token and
 * ctag, and one SyncItem row per server href. The constructor creates the tables through
 * MakeSideTables and, for tables still at version 1, marks the items for refetching in one
 * transaction. The other methods each prepare a statement, read or write, and finalize it on
 * return. SyncedCopy turns a task into the text kept in SyncItem.synced for spotting local
 * changes.
 */
#include "store/SyncStateTable.h"

#include <sqlite3.h>

#include "store/SideTables.h"
#include "store/SqliteStatement.h"
#include "store/TaskRow.h"

namespace tockly {

namespace {

constexpr const char *kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS SyncVersion (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS SyncCollection (
    url TEXT PRIMARY KEY,
    synctoken TEXT NOT NULL DEFAULT '',
    ctag TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS SyncItem (
    href TEXT PRIMARY KEY,
    uid TEXT NOT NULL,
    taskid INTEGER NOT NULL DEFAULT 0,
    etag TEXT NOT NULL DEFAULT '',
    synced TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS SyncItemTask ON SyncItem (taskid);
)sql";

// Written after every field, the last one included, so title "ab" with memo "" and title "a" with
// memo "b" still give different copies.
constexpr char kFieldSeparator = '\x1f';

}  // namespace

SyncStateTable::SyncStateTable(TaskTable &tasks) : m_tasks(tasks)
{
    MakeSideTables(m_tasks, {kCreateTables, "SyncVersion", kSyncSchemaVersion, "sync"});
    std::int64_t version = kSyncSchemaVersion;
    {
        SqliteStatement read(m_tasks.connection(), "SELECT version FROM SyncVersion", m_tasks.file());
        // MakeSideTables has just inserted kSyncSchemaVersion into an empty table, so a row is
        // expected; the default covers only its absence.
        if (read.step())
            version = read.integer(0);
    }
    if (version < kSyncSchemaVersion)
        m_tasks.Transaction([&] { fetchEveryItemAgain(); });
}

// Version 1 items were written in the sync's first form: every item is fetched
// once more (an ETag no server gives, the collection listed in full), so that
// the next round reads each in today's form and sends its own ones again.
void SyncStateTable::fetchEveryItemAgain()
{
    sqlite3 *db = m_tasks.connection();
    const std::filesystem::path &file = m_tasks.file();
    // The WHERE leaves empty ETags empty, so items not known to have reached the server keep that
    // state. The version is raised last, inside the caller's transaction.
    for (const char *sql : {"UPDATE SyncItem SET etag = '\"refetch\"' WHERE etag <> ''",
             "UPDATE SyncCollection SET synctoken = '', ctag = ''", "UPDATE SyncVersion SET version = 2"}) {
        SqliteStatement change(db, sql, file);
        change.step();
    }
}

std::optional<SyncCollectionMarks> SyncStateTable::collection()
{
    SqliteStatement read(m_tasks.connection(), "SELECT url, synctoken, ctag FROM SyncCollection", m_tasks.file());
    if (!read.step())
        return std::nullopt;
    return SyncCollectionMarks{read.text(0), read.text(1), read.text(2)};
}

void SyncStateTable::setCollection(const SyncCollectionMarks &marks)
{
    sqlite3 *db = m_tasks.connection();
    const std::filesystem::path &file = m_tasks.file();
    m_tasks.Transaction([&] {
        // Deleting first keeps the table at one row, which collection relies on when it reads only
        // the first row.
        SqliteStatement forget(db, "DELETE FROM SyncCollection", file);
        forget.step();
        SqliteStatement write(db, "INSERT INTO SyncCollection (url, synctoken, ctag) VALUES (?, ?, ?)", file);
        write.bind(1, marks.url);
        write.bind(2, marks.syncToken);
        write.bind(3, marks.ctag);
        write.step();
    });
}

std::vector<SyncItem> SyncStateTable::items()
{
    SqliteStatement read(m_tasks.connection(), "SELECT href, uid, taskid, etag, synced FROM SyncItem ORDER BY href",
        m_tasks.file());
    std::vector<SyncItem> items;
    while (read.step())
        items.push_back({read.text(0), read.text(1), read.integer(2), read.text(3), read.text(4)});
    return items;
}

std::optional<SyncItem> SyncStateTable::itemByHref(const std::string &href)
{
    SqliteStatement read(m_tasks.connection(), "SELECT href, uid, taskid, etag, synced FROM SyncItem WHERE href = ?",
        m_tasks.file());
    read.bind(1, href);
    if (!read.step())
        return std::nullopt;
    return SyncItem{read.text(0), read.text(1), read.integer(2), read.text(3), read.text(4)};
}

void SyncStateTable::save(const SyncItem &item)
{
    // href is the primary key, so saving a known href replaces its earlier row instead of adding a
    // second one.
    SqliteStatement write(m_tasks.connection(),
        "INSERT OR REPLACE INTO SyncItem (href, uid, taskid, etag, synced) VALUES (?, ?, ?, ?, ?)", m_tasks.file());
    write.bind(1, item.href);
    write.bind(2, item.uid);
    write.bind(3, item.taskId);
    write.bind(4, item.etag);
    write.bind(5, item.synced);
    write.step();
}

void SyncStateTable::forget(const std::string &href)
{
    SqliteStatement write(m_tasks.connection(), "DELETE FROM SyncItem WHERE href = ?", m_tasks.file());
    write.bind(1, href);
    write.step();
}

std::string SyncedCopy(const Task &stored)
{
    // The row as read: a memo stays even in a kind that stores none.
    TaskRecord task = RecordFromTask(stored);
    // RecordFromTask drops the memo for a kind with MemoUse::None. Putting it back makes a memo
    // change in such a row still change the copy.
    task.memo = stored.memo;
    std::string copy;
    for (const std::string *field : {&task.kind, &task.title, &task.memo, &task.date, &task.dueText,
             &task.calendar, &task.repeat, &task.time, &task.runMode, &task.status}) {
        copy += *field;
        copy += kFieldSeparator;
    }
    return copy;
}

}  // namespace tockly
