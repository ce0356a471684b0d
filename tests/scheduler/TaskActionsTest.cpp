#include "scheduler/TaskActions.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "scheduler/TaskRows.h"
#include "store/TaskTable.h"
#include "store/UpcomingGrid.h"
#include "support/TempProgramFolder.h"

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

TEST(LaunchTaskProgram, PassesTheStoredShowModeOnAndAnEmptyOneAsNormal)
{
    const struct {
        const char *showMode;
        int showCommand;
    } cases[] = {{"", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"7", 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.showMode);
        RecordingStarter starter;
        LaunchTaskProgram("/home/u/报告.odt", c.showMode, starter);
        EXPECT_EQ(starter.opened, std::vector<std::string>{"/home/u/报告.odt " + std::to_string(c.showCommand)});
    }
}

TEST(LaunchTaskProgram, ShowModeThatIsNoNumberFailsBeforeAnythingStarts)
{
    for (const char *showMode : {"最大化", " 2", "2x", "0x3"}) {
        SCOPED_TRACE(showMode);
        RecordingStarter starter;
        EXPECT_THROW(LaunchTaskProgram("/bin/true", showMode, starter), ConversionError);
        EXPECT_TRUE(starter.opened.empty());
    }
}

}  // namespace
}  // namespace tockly
