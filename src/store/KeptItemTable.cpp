/*
 * Stores kept calendar items in KeptItem, keyed by UID, through the task database's connection.
 * The constructor makes the tables before any method can use them, and each method prepares its
 * own statement.
 */
#include "store/KeptItemTable.h"

#include "store/SideTables.h"
#include "store/SqliteStatement.h"

namespace tockly {

namespace {

constexpr const char *kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS KeptItemVersion (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS KeptItem (
    uid TEXT PRIMARY KEY,
    text TEXT NOT NULL
);
)sql";

std::vector<KeptItem> readItems(SqliteStatement &select)
{
    std::vector<KeptItem> items;
    while (select.step())
        items.push_back({select.text(0), select.text(1)});
    return items;
}

}  // namespace

KeptItemTable::KeptItemTable(TaskTable &tasks) : m_tasks(tasks)
{
    MakeSideTables(m_tasks, {kCreateTables, "KeptItemVersion", kKeptItemSchemaVersion, "kept calendar item"});
}

std::optional<KeptItem> KeptItemTable::item(const std::string &uid)
{
    SqliteStatement select(m_tasks.connection(), "SELECT uid, text FROM KeptItem WHERE uid = ?", m_tasks.file());
    select.bind(1, uid);
    // uid is the primary key, so at most one row matches; an unknown UID gives none.
    std::vector<KeptItem> found = readItems(select);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<KeptItem> KeptItemTable::items()
{
    SqliteStatement select(m_tasks.connection(), "SELECT uid, text FROM KeptItem ORDER BY uid", m_tasks.file());
    return readItems(select);
}

void KeptItemTable::keep(const KeptItem &item)
{
    // INSERT OR REPLACE overwrites the whole row of an existing UID, so keeping an item again
    // never leaves two versions of it.
    SqliteStatement write(
        m_tasks.connection(), "INSERT OR REPLACE INTO KeptItem (uid, text) VALUES (?, ?)", m_tasks.file());
    write.bind(1, item.uid);
    write.bind(2, item.text);
    write.step();
}

void KeptItemTable::forget(const std::string &uid)
{
    // Forgetting a UID that is not kept deletes nothing and is not an error.
    SqliteStatement remove(m_tasks.connection(), "DELETE FROM KeptItem WHERE uid = ?", m_tasks.file());
    remove.bind(1, uid);
    remove.step();
}

}  // namespace tockly
