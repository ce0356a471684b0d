// The tockly missed verb, run as a process against a program folder of its own.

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

// Each test gets a fresh program folder with an empty task database. m_folder is declared before
// m_file, so its path exists when m_file is initialised, and the constructor body runs after both.
class MissedVerbTest : public ::testing::Test {
protected:
    MissedVerbTest() { TaskTable::Create(m_file); }

    // Opens a new handle on each call; a temporary one closes at the end of its statement.
    std::unique_ptr<TaskTable> table() { return TaskTable::Open(m_file); }

    test::TempProgramFolder m_folder;
    std::filesystem::path m_file{TaskTable::DatabaseFile(m_folder.path())};
};

// --since leaves out its own second, so task 4 at 2011-11-02 12:00:00 is not listed. Task 2's bad
// repeat code goes to stderr while the other rows still print.
TEST_F(MissedVerbTest, ListsTheTasksDueInTheGapNewestFirstAndEveryFailure)
{
    {
        const std::unique_ptr<TaskTable> tasks = table();
        tasks->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"闹钟", "阳历", "3", "08:00:00", "2011-11-01"}, "起床\n\t洗漱")));
        tasks->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"日程", "阳历", "每天", "08:00:00", "2011-11-01"})));
        tasks->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"关机", "阳历", "1", "09:00:00", "2011-11-03"})));
        tasks->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"日程", "阳历", "1", "12:00:00", "2011-11-02"})));
    }
    const ToolRun missed = RunTockly(m_folder, "missed --since '2011-11-02 12:00:00' --until '2011-11-03 12:00:00'");
    EXPECT_EQ(missed.exit, 0);
    // Columns are moment, id, kind, heading, repeat code, times, replay or listed, then the extra
    // text with its newline and tab each printed as a space.
    EXPECT_EQ(missed.out,
        "2011-11-03 09:00:00\t3\t关机\t[关机]任务0\t1\t1\tlisted\t\n"
        "2011-11-03 08:00:00\t1\t闹钟\t[闹钟]任务0\t3\t1\treplay\t起床  洗漱\n");
    EXPECT_EQ(missed.err, "error: task 2: '每天' is not a valid integer\n");
}

// Without --until the gap ends now, and reaches back a week at most: an
// hourly task came due 168 times in it, whatever the clock says.
TEST_F(MissedVerbTest, EndsNowAndLooksBackAWeekAtMost)
{
    table()->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"闹钟", "阳历", "2", "00:17:29", "2011-11-01"})));
    const ToolRun missed = RunTockly(m_folder, "missed --since '2000-01-01 00:00:00'");
    EXPECT_EQ(missed.exit, 0) << missed.err;
    EXPECT_NE(missed.out.find(":17:29\t1\t闹钟\t[闹钟]任务0\t2\t168\treplay\t\n"), std::string::npos)
        << missed.out;

    // A --since later than the clock is refused with exit 2, and the message quotes the start.
    const ToolRun future = RunTockly(m_folder, "missed --since '2099-01-01 00:00:00'");
    EXPECT_EQ(future.exit, 2);
    EXPECT_NE(future.err.find("before it starts (2099-01-01 00:00:00)"), std::string::npos) << future.err;
}

TEST_F(MissedVerbTest, RefusesBadArgumentsAndMissingDatabases)
{
    // Refused: no --since, a date without a time, --until without a value, an end before the
    // start, the --at option that due takes, and a bare argument.
    const char *const refusals[] = {
        "missed",
        "missed --since '2011-11-03'",
        "missed --since '2011-11-03 08:00:00' --until",
        "missed --since '2011-11-03 08:00:00' --until '2011-11-03 07:59:59'",
        "missed --since '2011-11-03 08:00:00' --at '2011-11-03 09:00:00'",
        "missed 2011-11-03",
    };
    for (const char *arguments : refusals) {
        SCOPED_TRACE(arguments);
        const ToolRun refused = RunTockly(m_folder, arguments);
        EXPECT_EQ(refused.exit, 2);
        EXPECT_NE(refused.err.find("usage: tockly missed"), std::string::npos) << refused.err;
    }
    // The file is removed only now, so the refusals above were made with a database present.
    std::filesystem::remove(m_file);
    const ToolRun missing = RunTockly(m_folder, "missed --since '2011-11-03 08:00:00' --until '2011-11-04 08:00:00'");
    EXPECT_EQ(missing.exit, 1);
    EXPECT_NE(missing.err.find("QXData.mdb"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace tockly
