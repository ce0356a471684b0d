#include "scheduler/TaskActions.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "scheduler/TaskRows.h"
#include "store/TaskRow.h"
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
    for (const char *showMode : {"最大化", " 2", "2x", "0x3"}) {
        SCOPED_TRACE(showMode);
        EXPECT_THROW(ShowCommand(showMode), ConversionError);
    }
}

class ExpireTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TaskTable::Create(file());
        m_table = TaskTable::Open(file());
        for (int i = 1; i <= 3; ++i)
            m_table->Insert(tockly::TaskFromRecord(test::MakeTask(0, {"程序", "阳历", "1", "08:00:00", "2011-11-03"}, "/bin/true", "1")));
        m_grid.Reload(*m_table);
    }
    std::filesystem::path file() const { return TaskTable::DatabaseFile(m_folder.path()); }

    test::TempProgramFolder m_folder;
    std::unique_ptr<TaskTable> m_table;
    UpcomingGrid m_grid;
};

TEST_F(ExpireTaskTest, ExpiresTheTaskAndReloadsTheGrid)
{
    EXPECT_TRUE(ExpireTask(m_table.get(), m_grid, 2));
    EXPECT_FALSE(m_table->ReadTask(2)->active);
    EXPECT_EQ(m_grid.UpcomingCount(), 2);
    EXPECT_EQ(m_grid.cell(kIdColumn, 1), "3");
    EXPECT_EQ(m_grid.cell(kIdColumn, 2), "1");
}

TEST_F(ExpireTaskTest, TaskThatNoLongerExistsChangesNothingButReloads)
{
    m_table->Delete(3);
    EXPECT_TRUE(ExpireTask(m_table.get(), m_grid, 3));
    EXPECT_EQ(m_grid.UpcomingCount(), 2);
}

TEST_F(ExpireTaskTest, FailuresAreSwallowedAndTheGridKeepsItsRows)
{
    EXPECT_FALSE(ExpireTask(nullptr, m_grid, 2));
    EXPECT_TRUE(m_table->ReadTask(2)->active);

    // Another connection takes the table away: the statement fails.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "DROP TABLE Task", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_FALSE(ExpireTask(m_table.get(), m_grid, 2));
    EXPECT_EQ(m_grid.UpcomingCount(), 3);
}

}  // namespace
}  // namespace tockly
