// The tockly due verb, run as a process against a program folder of its own.

#include <string>

#include <gtest/gtest.h>

#include "scheduler/TaskRows.h"
#include "RunTockly.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"

namespace tockly {
namespace {

using test::RunTockly;
using test::ToolRun;

// Rows get ids 1 to 5 in insertion order. At Thursday 2011-11-03 08:00:00 task 1 (daily at
// 08:00:00) and task 3 (weekly from Thursday 2011-11-10) are due. Task 4 is a weekly countdown,
// which never comes due, and task 5 comes due only at 08:00:01.
TEST(DueVerb, ListsTheDueTasksInGridOrderAndEveryFailure)
{
    test::TempProgramFolder folder;
    const std::filesystem::path file = TaskTable::DatabaseFile(folder.path());
    TaskTable::Create(file);
    {
        // The block closes the table before the tool process reads the file.
        const std::unique_ptr<TaskTable> table = TaskTable::Open(file);
        table->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"闹钟", "阳历", "3", "08:00:00", "2011-11-01"})));
        table->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"日程", "阳历", "每天", "08:00:00", "2011-11-01"})));
        table->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"关机", "阳历", "4", "08:00:00", "2011-11-10"})));
        table->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"计时", "阳历", "4", "08:00:00", "2011-11-10"})));
        table->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"闹钟", "阳历", "3", "08:00:01", "2011-11-01"})));
    }
    const ToolRun due = RunTockly(folder, "due --at '2011-11-03 08:00:00'");
    EXPECT_EQ(due.exit, 0);
    // Due tasks print as id and kind, newest first, and the unreadable row 2 hides none of them.
    EXPECT_EQ(due.out, "3 关机\n1 闹钟\n");
    EXPECT_EQ(due.err, "error: task 2: '每天' is not a valid integer\n");

    const ToolRun none = RunTockly(folder, "due --at '2011-11-03 08:00:02'");
    EXPECT_EQ(none.exit, 0);
    EXPECT_EQ(none.out, "");
}

TEST(DueVerb, RefusesBadArgumentsAndMissingDatabases)
{
    test::TempProgramFolder folder;
    const ToolRun missing = RunTockly(folder, "due --at '2011-11-03 08:00:00'");
    EXPECT_EQ(missing.exit, 1);
    EXPECT_NE(missing.err.find("QXData.mdb"), std::string::npos) << missing.err;
    // Each of these exits 2: no --at, a date without a time, hour 25, and --at with no value.
    for (const char *arguments : {"due", "due --at '2011-11-03'", "due --at '2011-11-03 25:00:00'", "due --at"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunTockly(folder, arguments).exit, 2);
    }
}

}  // namespace
}  // namespace tockly
