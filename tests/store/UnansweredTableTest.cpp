/*
 * Checks that UnansweredTable keeps one mark per task in the task database, listed oldest first,
 * and that it refuses to open a table whose stored version is newer. A second mark for the same
 * task replaces the first, and forget drops a task's mark. The constructor creates the table on
 * first use and checks the stored version whenever it is opened.
 */
#include "store/UnansweredTable.h"

#include <string>

#include <gtest/gtest.h>

#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

class UnansweredTableTest : public ::testing::Test {
protected:
    UnansweredTableTest()
    {
        // The task database must exist and be open first, because every UnansweredTable is built
        // on this open TaskTable.
        TaskTable::Create(m_file);
        m_tasks = TaskTable::Open(m_file);
    }
    test::TempProgramFolder m_folder;
    std::filesystem::path m_file{TaskTable::DatabaseFile(m_folder.path())};
    std::unique_ptr<TaskTable> m_tasks;
};

// A task that rings again has one mark, of its latest ring.
TEST_F(UnansweredTableTest, MarksAreKeptByTaskOldestFirst)
{
    UnansweredTable table(*m_tasks);
    table.mark({7, "2011-11-03 09:00:00", "2011-11-03", "09:00:00"});
    table.mark({3, "2011-11-03 10:00:00", "2011-11-03", "10:00:00"});
    // The 11:00 ring replaces task 7's 09:00 mark, so task 7 now sorts after task 3's 10:00 mark.
    // That gives the expected order 3, then 7.
    table.mark({7, "2011-11-03 11:00:00", "2011-11-03", "11:00:00"});
    UnansweredTable again(*m_tasks);  // a second opening finds the table there
    EXPECT_EQ(again.marks(), (std::vector<UnansweredMark>{{3, "2011-11-03 10:00:00", "2011-11-03", "10:00:00"},
                                 {7, "2011-11-03 11:00:00", "2011-11-03", "11:00:00"}}));
    again.forget(3);
    EXPECT_EQ(again.marks().size(), 1U);
    EXPECT_EQ(again.marks().front().taskId, 7);
}

TEST_F(UnansweredTableTest, ANewerSchemaIsRefusedUntouched)
{
    { UnansweredTable table(*m_tasks); }
    // The first, scoped construction created the version table. Raising the stored version to 99
    // makes the next construction throw DatabaseError, and the message names that version.
    m_tasks->Execute("UPDATE UnansweredVersion SET version = 99");
    try {
        UnansweredTable table(*m_tasks);
        FAIL() << "accepted";
    } catch (const DatabaseError &error) {
        EXPECT_NE(std::string(error.what()).find("version 99"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace tockly
