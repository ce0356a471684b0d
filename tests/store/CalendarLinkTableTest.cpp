/*
 * Tests CalendarLinkTable, which stores calendar links in the same database file as TaskTable and
 * is built on an open table. Links are keyed by task id: a second Save for the same id replaces
 * the first, and deleting a task removes its link. The tests close and reopen the database to show
 * that links are stored in the file. Opening is refused with DatabaseError when the database's
 * user_version is 2. A Transaction whose body throws leaves neither the task nor its link behind.
 */
#include "store/CalendarLinkTable.h"

#include <gtest/gtest.h>

#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

// Builds a complete alarm record with fixed date, time and repeat, so rows differ only by title.
TaskRecord alarm(std::string title)
{
    TaskRecord task;
    task.kind = "闹钟";
    task.title = std::move(title);
    task.date = "2027-01-05";
    task.dueText = "2027-01-05 09:20:00";
    task.calendar = "阳历";
    task.repeat = "1";
    task.time = "09:20:00";
    return task;
}

class CalendarLinkTableTest : public ::testing::Test {
protected:
    // Runs after both members are built, because members start in declaration order, so the
    // database file exists before each test opens it.
    CalendarLinkTableTest() { TaskTable::Create(m_file); }
    test::TempProgramFolder m_folder;
    // Must stay below m_folder: it reads the folder's path during construction.
    std::filesystem::path m_file{TaskTable::DatabaseFile(m_folder.path())};
};

TEST_F(CalendarLinkTableTest, LinksSurviveReopeningAndFollowTheirTask)
{
    std::int64_t kept = 0;
    std::int64_t deleted = 0;
    {
        const auto table = TaskTable::Open(m_file);
        CalendarLinkTable links(*table);
        kept = table->Insert(tockly::TaskFromRecord(alarm("kept")));
        deleted = table->Insert(tockly::TaskFromRecord(alarm("deleted")));
        links.Save({kept, "uid-1", "", false});
        links.Save({deleted, "uid-2", "2027-01-05 09:20:00", true});
        // Same task id as the first Save, so the first link is replaced; only the uid-1b link is
        // expected after reopening.
        links.Save({kept, "uid-1b", "2027-01-05 09:20:00", false});  // replaces the first
        ASSERT_TRUE(table->Delete(deleted));
    }
    const auto table = TaskTable::Open(m_file);
    CalendarLinkTable links(*table);
    // Only the kept task's latest link remains; the link of the deleted task has gone with the
    // row.
    EXPECT_EQ(links.Links(), (std::vector<CalendarLink>{{kept, "uid-1b", "2027-01-05 09:20:00", false}}));
    // A deleted task's link goes with it, so an id used again starts without one.
    EXPECT_FALSE(links.LinkOf(deleted));
    // The table Task keeps exactly its columns.
    EXPECT_EQ(table->ReadTask(kept)->title, "kept");
}

TEST_F(CalendarLinkTableTest, RefusesLinksOfANewerVersion)
{
    const auto table = TaskTable::Open(m_file);
    // With the version set to 2, the constructor throws instead of reading the links.
    table->Execute("PRAGMA user_version = 2");
    EXPECT_THROW(CalendarLinkTable{*table}, DatabaseError);
}

TEST_F(CalendarLinkTableTest, TransactionWritesNothingWhenItsBodyFails)
{
    const auto table = TaskTable::Open(m_file);
    CalendarLinkTable links(*table);
    EXPECT_THROW(table->Transaction([&] {
        const std::int64_t id = table->Insert(tockly::TaskFromRecord(alarm("half")));
        links.Save({id, "uid", "", false});
        // The throw after both writes must undo the insert and the link together, as the two empty
        // checks below require.
        throw DatabaseError("stop");
    }),
        DatabaseError);
    EXPECT_TRUE(table->AllTasks().empty());
    EXPECT_TRUE(links.Links().empty());
}

}  // namespace
}  // namespace tockly
