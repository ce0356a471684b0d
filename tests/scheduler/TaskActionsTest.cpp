/*
 * Tests how a program task is opened. LaunchTaskProgram hands the path and a show command to a
 * ProgramStarter, here one that records the calls instead, and ShowCommand reads the stored
 * run-mode text.
 */
#include "scheduler/TaskActions.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "scheduler/TaskRows.h"
#include "store/TaskRow.h"
#include "store/UpcomingGrid.h"

namespace tockly {
namespace {

class RecordingStarter final : public ProgramStarter {
public:
    void Open(const std::string &path, int showCommand) override
    {
        opened.push_back(path + " " + std::to_string(showCommand));
    }
    std::vector<std::string> opened;
};

TEST(LaunchTaskProgram, OpensInTheStoredRunModeAndAnEmptyOrUnknownOneAsNormal)
{
    const struct {
        const char *showMode;
        int showCommand;
    } cases[] = {{"", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"7", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.showMode);
        RecordingStarter starter;
        TaskRecord row;
        row.kind = "程序";
        row.runMode = c.showMode;
        LaunchTaskProgram("/home/u/报告.odt", RunModeOf(TaskFromRecord(row)), starter);
        EXPECT_EQ(starter.opened, std::vector<std::string>{"/home/u/报告.odt " + std::to_string(c.showCommand)});
    }
}

// The scan checks the stored text before anything starts.
TEST(ShowCommand, ShowModeThatIsNoNumberFails)
{
    // A word, a leading blank, a trailing letter and a hex prefix all throw ConversionError.
    for (const char *showMode : {"最大化", " 2", "2x", "0x3"}) {
        SCOPED_TRACE(showMode);
        EXPECT_THROW(ShowCommand(showMode), ConversionError);
    }
}

}  // namespace
}  // namespace tockly
