/*
 * Checks UpcomingGrid, which holds a header row plus one row per active task across
 * kUpcomingColumns columns. Reload fills it from a TaskTable, and Fill fills it from tasks in
 * hand. Every fill tells the reload listeners, even one that throws. ShowNextRings swaps a ringing
 * task's due text for its next ring as read from the grid's clock, and tells the listeners only
 * when a text changes.
 */
#include "store/UpcomingGrid.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

// Sets every field so that each of a row's columns has a known value. The due text matches the
// date and time.
TaskRecord task(const std::string &kind, const std::string &title)
{
    TaskRecord record;
    record.kind = kind;
    record.title = title;
    record.memo = "memo of " + title;
    record.date = "2011-11-03";
    record.dueText = "2011-11-03 08:05:09";
    record.calendar = "阳历";
    record.repeat = "1";
    record.time = "08:05:09";
    return record;
}

class UpcomingGridTest : public ::testing::Test {
protected:
    UpcomingGridTest()
    {
        TaskTable::Create(TaskTable::DatabaseFile(m_folder.path()));
        m_table = TaskTable::Open(TaskTable::DatabaseFile(m_folder.path()));
        // The counter lets tests see how many times listeners were told of a fill or a changed
        // text.
        m_grid.addReloadListener([this] { ++m_reloads; });
    }

    // Row 0 is the header, with captions in columns 0 and 1 only. Row 1 stays empty even when
    // there are no tasks, so a row count of 2 with an UpcomingCount of 0 means the grid is empty.
    void expectHeaderAndOneEmptyRow() const
    {
        EXPECT_EQ(m_grid.rowCount(), 2);
        EXPECT_EQ(m_grid.UpcomingCount(), 0);
        EXPECT_EQ(m_grid.cell(0, 0), " 任务名称");
        EXPECT_EQ(m_grid.cell(1, 0), " 到期时间");
        for (int column = 0; column < kUpcomingColumns; ++column) {
            EXPECT_EQ(m_grid.cell(column, 1), "") << column;
            if (column > 1) {
                EXPECT_EQ(m_grid.cell(column, 0), "") << column;
            }
        }
    }

    test::TempProgramFolder m_folder;
    std::unique_ptr<TaskTable> m_table;
    UpcomingGrid m_grid;
    int m_reloads{0};
};

TEST_F(UpcomingGridTest, NoActiveTaskLeavesHeaderAndOneEmptyRow)
{
    expectHeaderAndOneEmptyRow();
    // An expired task is left out of the grid, but the reload still counts once for the listeners.
    m_table->Expire(m_table->Insert(tockly::TaskFromRecord(task("闹钟", "expired"))));
    m_grid.Reload(*m_table);
    expectHeaderAndOneEmptyRow();
    EXPECT_EQ(m_reloads, 1);
}

TEST_F(UpcomingGridTest, ActiveTasksNewestFirstWithTheirTenColumns)
{
    TaskRecord program = task("程序", "备份");
    program.runMode = "3";
    // Inserts ids 1 to 9, with id 4 as the program task. After the deletes and expiring 8, only 4,
    // 7 and 9 stay active, and they show newest first as 9, 7, 4.
    for (int id = 1; id <= 9; ++id) {
        if (id == 4)
            m_table->Insert(tockly::TaskFromRecord(program));
        else
            m_table->Insert(tockly::TaskFromRecord(task("闹钟", "闹钟" + std::to_string(id))));
    }
    for (const int gone : {1, 2, 3, 5, 6})
        m_table->Delete(gone);
    m_table->Expire(8);

    m_grid.Reload(*m_table);
    ASSERT_EQ(m_grid.rowCount(), 4);
    EXPECT_EQ(m_grid.UpcomingCount(), 3);
    EXPECT_EQ(m_grid.cell(kIdColumn, 1), "9");
    EXPECT_EQ(m_grid.cell(kIdColumn, 2), "7");
    EXPECT_EQ(m_grid.cell(kIdColumn, 3), "4");
    EXPECT_EQ(m_grid.cell(kTitleColumn, 1), "[闹钟]闹钟9");

    const UpcomingRow &row = m_grid.row(3);
    // The column order is: titled kind, due text, repeat, memo, time, id, kind, calendar, date and
    // run mode.
    const std::array<std::string, kUpcomingColumns> expected{
        "[程序]备份", "2011-11-03 08:05:09", "1", "memo of 备份", "08:05:09", "4", "程序", "阳历", "2011-11-03", "3"};
    EXPECT_EQ(row.cells, expected);
    EXPECT_EQ(m_grid.cell(kRunModeColumn, 1), "") << "an absent value is the empty text";
    EXPECT_EQ(m_grid.cell(kTitleColumn, 4), "") << "rows beyond the last read as empty";
}

TEST_F(UpcomingGridTest, ReloadShrinksTheGrid)
{
    // Each Fill replaces the rows. Three tasks and then one leaves the header plus one row, and
    // both fills count for the listeners.
    m_grid.Fill({TaskFromRecord(task("日程", "a")), TaskFromRecord(task("日程", "b")), TaskFromRecord(task("日程", "c"))});
    EXPECT_EQ(m_grid.UpcomingCount(), 3);
    m_grid.Fill({TaskFromRecord(task("日程", "d"))});
    EXPECT_EQ(m_grid.rowCount(), 2);
    EXPECT_EQ(m_grid.UpcomingCount(), 1);
    EXPECT_EQ(m_grid.cell(kTitleColumn, 1), "[日程]d");
    EXPECT_EQ(m_reloads, 2);
}

// A task that rings on its calendar item shows its next ring as its due
// text, the following one once that has passed, and its rule when none is left.
TEST_F(UpcomingGridTest, ARingingTaskShowsItsNextRing)
{
    TaskRecord ringing = task("日程", "站会");
    ringing.id = 7;
    ringing.repeat = "3";
    ringing.dueText = "每周一、三、五，共5次";
    DateTime now{{2027, 3, 1}, {12, 0, 0}};
    m_grid.setClock([&now] { return now; });
    // Task 7 rings at 02-26 13:00, which is already past, then 03-01 13:00, then 03-03 15:00. At
    // 03-01 12:00 the next ring is 03-01 13:00. The plain task in row 1 gets no rings.
    m_grid.Fill({TaskFromRecord(task("日程", "plain")), TaskFromRecord(ringing)},
        {{7, {{{{2027, 2, 26}, {13, 0, 0}}, "", ""}, {{{2027, 3, 1}, {13, 0, 0}}, "", ""},
                 {{{2027, 3, 3}, {15, 0, 0}}, "改期", ""}}}});
    ASSERT_EQ(m_reloads, 1);

    struct Step {
        DateTime now;
        const char *shown;
        int reloads;  // the listeners hear of a changed text only
    };
    // At exactly 13:00:00 the ring still shows. One second later the 03-03 ring shows. Past 03-03
    // 15:00:00 no ring is left, so the rule text returns. The reload count rises only at these two
    // changes.
    const std::vector<Step> steps{
        {{{2027, 3, 1}, {12, 0, 0}}, "2027-03-01 13:00:00", 1},
        {{{2027, 3, 1}, {13, 0, 0}}, "2027-03-01 13:00:00", 1},
        {{{2027, 3, 1}, {13, 0, 1}}, "2027-03-03 15:00:00", 2},
        {{{2027, 3, 2}, {9, 0, 0}}, "2027-03-03 15:00:00", 2},
        {{{2027, 3, 3}, {15, 0, 1}}, "每周一、三、五，共5次", 3},
        {{{2027, 3, 9}, {9, 0, 0}}, "每周一、三、五，共5次", 3},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(FormatDateTime(step.now));
        now = step.now;
        m_grid.ShowNextRings(now);
        EXPECT_EQ(m_grid.cell(kDueTextColumn, 2), step.shown);
        EXPECT_EQ(m_reloads, step.reloads);
        EXPECT_EQ(m_grid.cell(kDueTextColumn, 1), "2011-11-03 08:05:09");  // a plain task's stays its own
    }
    // A reload shows the next ring from the clock's moment at once.
    now = {{2027, 2, 27}, {0, 0, 0}};
    // At 02-27 00:00 the first ring, 03-01 13:00, is shown by Fill itself, before any
    // ShowNextRings call.
    m_grid.Fill({TaskFromRecord(ringing)}, {{7, {{{{2027, 3, 1}, {13, 0, 0}}, "", ""}}}});
    EXPECT_EQ(m_grid.cell(kDueTextColumn, 1), "2027-03-01 13:00:00");
}

TEST_F(UpcomingGridTest, FailingReloadLeavesNoStaleRows)
{
    m_table->Insert(tockly::TaskFromRecord(task("闹钟", "a")));
    m_grid.Reload(*m_table);
    ASSERT_EQ(m_grid.UpcomingCount(), 1);

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(TaskTable::DatabaseFile(m_folder.path()).c_str(), &other), SQLITE_OK);
    // Dropping Task through a separate connection makes the grid's next Reload fail inside the
    // database.
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE Task", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_THROW(m_grid.Reload(*m_table), DatabaseError);
    // The failed reload clears the rows instead of keeping task "a", and it still tells the
    // listeners, which brings the count to 2.
    expectHeaderAndOneEmptyRow();
    EXPECT_EQ(m_reloads, 2);
}

}  // namespace
}  // namespace tockly
