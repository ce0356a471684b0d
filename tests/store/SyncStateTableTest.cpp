/*
 * Tests SyncStateTable, which keeps one collection record and a set of items keyed by href in the
 * same database file as TaskTable. Each fixture test creates a fresh task database in a temporary
 * program folder and opens one TaskTable on it, and every SyncStateTable is built on that
 * TaskTable. Because of this, sync writes join TaskTable::Transaction and roll back with task
 * rows. Two raw SQLite helpers inspect and alter the file from outside the tables. SyncedCopy is
 * tested separately as a text that changes with every column of a task except its id.
 */
#include "store/TaskRow.h"
#include "store/SyncStateTable.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

std::vector<std::string> columnsOfTask(const std::filesystem::path &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA table_info(Task)", -1, &statement, nullptr);
    std::vector<std::string> columns;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string column;
        for (int field = 1; field <= 4; ++field) {
            const unsigned char *text = sqlite3_column_text(statement, field);
            column += (text ? reinterpret_cast<const char *>(text) : "") + std::string(" ");
        }
        columns.push_back(column);
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return columns;
}

// Runs SQL on its own read-write connection, as another writer would, and reports the statement if
// SQLite does not return SQLITE_OK.
void execute(const std::filesystem::path &file, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close_v2(db);
}

class SyncStateTableTest : public ::testing::Test {
protected:
    SyncStateTableTest()
    {
        TaskTable::Create(m_file);
        m_tasks = TaskTable::Open(m_file);
    }
    test::TempProgramFolder m_folder;
    // Built from m_folder, so m_folder must stay declared above it, because members are
    // initialised in declaration order.
    std::filesystem::path m_file{TaskTable::DatabaseFile(m_folder.path())};
    std::unique_ptr<TaskTable> m_tasks;
};

TEST_F(SyncStateTableTest, TablesComeBesideTaskWhoseColumnsStayAsTheyAre)
{
    // Snapshot taken before any sync table exists; after two openings it must still match, so the
    // sync tables are added beside Task and never alter its columns.
    const std::vector<std::string> before = columnsOfTask(m_file);
    SyncStateTable state(*m_tasks);
    SyncStateTable again(*m_tasks);  // a second opening finds the tables there
    EXPECT_EQ(columnsOfTask(m_file), before);
    // A fresh state has no collection and no items.
    EXPECT_FALSE(state.collection());
    EXPECT_TRUE(state.items().empty());
}

TEST_F(SyncStateTableTest, ItemsAreKeptByHrefAndOutliveAChangeOfAddress)
{
    SyncStateTable state(*m_tasks);
    state.setCollection({"http://h/a/cal/", "token-1", "ctag-1"});
    // The third field is the task id, as the transaction test below passes the id returned by
    // Insert.
    const SyncItem first{"/a/cal/1.ics", "uid-1", 7, "\"e1\"", "copy"};
    state.save(first);
    state.save({"/a/cal/2.ics", "uid-2", 0, "", ""});
    SyncItem changed = first;
    changed.etag = "\"e2\"";
    // Saving an href that is already kept replaces that item instead of adding one. Two items
    // remain, and 1.ics now holds the second etag.
    state.save(changed);
    EXPECT_EQ(state.itemByHref("/a/cal/1.ics"), changed);
    EXPECT_EQ(state.items().size(), 2u);

    // Only the token and ctag move here; the items are not touched by the collection update.
    state.setCollection({"http://h/a/cal/", "token-2", "ctag-2"});  // the same calendar, further on
    EXPECT_EQ(state.collection()->syncToken, "token-2");
    EXPECT_EQ(state.items().size(), 2u);
    state.forget("/a/cal/2.ics");
    EXPECT_FALSE(state.itemByHref("/a/cal/2.ics"));

    // Another address: the round recognises the items there, or forgets them itself.
    state.setCollection({"http://localhost/a/cal/", "", ""});
    EXPECT_EQ(state.collection()->url, "http://localhost/a/cal/");
    // Only the changed 1.ics item remains, because 2.ics was forgotten above. The change of url
    // drops nothing by itself.
    EXPECT_EQ(state.items(), std::vector<SyncItem>{changed});
}

TEST_F(SyncStateTableTest, ATransactionTakesTasksAndSyncStateTogether)
{
    SyncStateTable state(*m_tasks);
    TaskRecord task;
    task.kind = "日程";
    task.title = "t";
    // The outer work inserts a task and saves a sync item for it; the inner transaction forgets
    // that item and then throws.
    EXPECT_THROW(m_tasks->Transaction([&] {
        const std::int64_t id = m_tasks->Insert(tockly::TaskFromRecord(task));
        state.save({"/c/1.ics", "u", id, "\"e\"", SyncedCopy(tockly::TaskFromRecord(task))});
        // Nested work that fails undoes only itself.
        EXPECT_THROW(m_tasks->Transaction([&] {
            state.forget("/c/1.ics");
            throw DatabaseError("inner");
        }),
            DatabaseError);
        // After the inner rollback, the item saved by the outer work is visible again.
        EXPECT_TRUE(state.itemByHref("/c/1.ics"));
        throw DatabaseError("outer");
    }),
        DatabaseError);
    // The outer throw undoes both the task insert and the sync item, so one transaction covers
    // both tables.
    EXPECT_TRUE(m_tasks->AllTasks().empty());
    EXPECT_TRUE(state.items().empty());
}

TEST_F(SyncStateTableTest, ANewerSchemaIsRefusedUntouched)
{
    { SyncStateTable state(*m_tasks); }
    execute(m_file, "UPDATE SyncVersion SET version = 99");
    try {
        SyncStateTable state(*m_tasks);
        FAIL() << "accepted";
    } catch (const DatabaseError &error) {
        // The refusal must name the version found. The test only reaches here if construction
        // threw a DatabaseError.
        EXPECT_NE(std::string(error.what()).find("version 99"), std::string::npos) << error.what();
    }
}

TEST(SyncedCopy, EveryColumnButTheIdCounts)
{
    // Of the task read from such a row.
    const auto copyOf = [](const TaskRecord &row) { return SyncedCopy(TaskFromRecord(row)); };
    TaskRecord base;
    // Pointers to every text column of TaskRecord. Appending one character to any of them must
    // change the copy, so no column is left out of it.
    const std::vector<std::string TaskRecord::*> fields{&TaskRecord::kind, &TaskRecord::title,
        &TaskRecord::memo, &TaskRecord::date, &TaskRecord::dueText, &TaskRecord::calendar,
        &TaskRecord::repeat, &TaskRecord::time, &TaskRecord::runMode, &TaskRecord::status};
    for (const auto field : fields) {
        TaskRecord changed = base;
        changed.*field += "x";
        EXPECT_NE(copyOf(changed), copyOf(base));
    }
    TaskRecord otherId = base;
    otherId.id = 5;
    // Rows that differ only in id give equal copies.
    EXPECT_EQ(copyOf(otherId), copyOf(base));
    // A separator inside a field must not let two tasks meet.
    TaskRecord a = base, b = base;
    // One task holds the separator character at the end of its title, while the other holds the
    // same visible text in its memo instead; their copies must still differ.
    a.title = "x\x1f";
    b.memo = "x";
    b.title = "";
    EXPECT_NE(copyOf(a), copyOf(b));
}

}  // namespace
}  // namespace tockly
