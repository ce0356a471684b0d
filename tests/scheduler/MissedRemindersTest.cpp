/*
 * Tests FindMissedReminders, which takes a filled UpcomingGrid, an optional last examined second
 * and now. It returns one reminder per task that came due in the gap between them, carrying the
 * stored task, its latest due moment, how many times it came due and whether it can be replayed.
 * It also returns a failure entry for each row it could not read. gridOf fills a grid from records
 * listed newest first, and summaries flattens the reminders into tuples in the order they were
 * returned, so whole results compare at once.
 */
#include "scheduler/MissedReminders.h"

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "scheduler/TaskRows.h"
#include "store/TaskRow.h"

namespace tockly {
namespace {

using test::MakeTask;

// Tasks newest first, as the grid holds them.
UpcomingGrid gridOf(const std::vector<TaskRecord> &tasks)
{
    UpcomingGrid grid;
    grid.Fill(test::TasksOf(tasks));
    return grid;
}

using Summary = std::tuple<std::string, DateTime, int, bool>;  // id, moment, times, replayable

std::vector<Summary> summaries(const MissedReminders &missed)
{
    std::vector<Summary> out;
    for (const MissedReminder &reminder : missed.reminders)
        out.emplace_back(std::to_string(reminder.task.id), reminder.moment, reminder.times, reminder.replayable);
    return out;
}

const DateTime kLastExamined{{2011, 11, 8}, {12, 0, 0}};
const DateTime kNow{{2011, 11, 10}, {12, 0, 0}};

// The gap runs from after 2011-11-08 12:00:00 up to and including 2011-11-10 12:00:00, so task 1
// at exactly now is listed. Hourly task 2 last came due at 11:30 and 48 times in all, counting
// from 12:30 on the 8th. Daily tasks 5 and 6 came due twice each. Results run newest moment first,
// and the shutdown and program entries are not replayable.
TEST(FindMissedReminders, ListsEachTaskDueInTheGapAtItsLatestMomentNewestFirst)
{
    const UpcomingGrid grid = gridOf({
        MakeTask(8, {"备忘", "阳历", "3", "09:00:00", "2011-11-01"}),
        MakeTask(7, {"日程", "阳历", "1", "10:00:00", "2011-11-09"}, "开会"),
        MakeTask(6, {"关机", "阳历", "3", "09:00:00", "2011-11-01"}),
        MakeTask(5, {"程序", "阳历", "3", "09:00:00", "2011-11-01"}, "/usr/bin/true", "1"),
        MakeTask(4, {"程序", "阳历", "3", "09:00:00", "2011-11-01"}),
        MakeTask(3, {"计时", "阳历", "2", "09:00:00", "2011-11-01"}),
        MakeTask(2, {"闹钟", "阳历", "2", "00:30:00", "2011-11-01"}),
        MakeTask(1, {"计时", "阳历", "1", "12:00:00", "2011-11-10"}),
    });
    const MissedReminders missed = FindMissedReminders(grid, kLastExamined, kNow);
    // Same second: grid order. No unknown kind, no program without a path, no
    // hourly countdown (countdowns come due once and daily only).
    const std::vector<Summary> expected{
        {"1", kNow, 1, true},
        {"2", {{2011, 11, 10}, {11, 30, 0}}, 48, true},
        {"6", {{2011, 11, 10}, {9, 0, 0}}, 2, false},
        {"5", {{2011, 11, 10}, {9, 0, 0}}, 2, false},
        {"7", {{2011, 11, 9}, {10, 0, 0}}, 1, true},
    };
    EXPECT_EQ(summaries(missed), expected);
    EXPECT_TRUE(missed.failures.empty());
    // The task as stored travels with the entry.
    const MissedReminder schedule{{{2011, 11, 9}, {10, 0, 0}}, 1,
        TaskFromRecord(MakeTask(7, {"日程", "阳历", "1", "10:00:00", "2011-11-09"}, "开会")), true};
    EXPECT_EQ(missed.reminders.back(), schedule);
    EXPECT_EQ(TaskHeading(schedule.task), "[日程]任务7");
}

// The gap leaves out its first second: task 1 at exactly 12:00:00 is dropped, and task 2 one
// second later is kept.
TEST(FindMissedReminders, OneTimeTaskAtTheLastExaminedSecondWasNotMissed)
{
    const UpcomingGrid grid = gridOf({
        MakeTask(2, {"闹钟", "阳历", "1", "12:00:01", "2011-11-08"}),
        MakeTask(1, {"闹钟", "阳历", "1", "12:00:00", "2011-11-08"}),
    });
    const std::vector<Summary> expected{{"2", {{2011, 11, 8}, {12, 0, 1}}, 1, true}};
    EXPECT_EQ(summaries(FindMissedReminders(grid, kLastExamined, kNow)), expected);
}

// With the last examined second six weeks back, the gap starts one week before now, at 2011-11-03
// 12:00:00, and leaves that second out as before. Task 1 there is dropped, task 2 a second later
// is kept, and the daily task counts 4 to 10 November, 7 times.
TEST(FindMissedReminders, LooksBackAWeekAtMost)
{
    const UpcomingGrid grid = gridOf({
        MakeTask(3, {"日程", "阳历", "3", "12:00:00", "2011-11-01"}),
        MakeTask(2, {"闹钟", "阳历", "1", "12:00:01", "2011-11-03"}),
        MakeTask(1, {"闹钟", "阳历", "1", "12:00:00", "2011-11-03"}),
    });
    const std::vector<Summary> expected{
        {"3", kNow, 7, true},
        {"2", {{2011, 11, 3}, {12, 0, 1}}, 1, true},
    };
    EXPECT_EQ(summaries(FindMissedReminders(grid, DateTime{{2011, 10, 1}, {0, 0, 0}}, kNow)), expected);
}

TEST(FindMissedReminders, NothingWithoutAnEarlierExaminedSecond)
{
    const UpcomingGrid grid = gridOf({MakeTask(1, {"日程", "阳历", "2", "00:00:00", "2011-11-01"})});
    EXPECT_TRUE(FindMissedReminders(grid, std::nullopt, kNow).reminders.empty());
    EXPECT_TRUE(FindMissedReminders(grid, kNow, kNow).reminders.empty());
    // The clock was set back: those seconds are the user's future again.
    EXPECT_TRUE(FindMissedReminders(grid, AddSeconds(kNow, 3600), kNow).reminders.empty());
    // One second back, the hourly row's 12:00:00 slot falls on now and is found.
    EXPECT_EQ(FindMissedReminders(grid, AddSeconds(kNow, -1), kNow).reminders.size(), 1U);
}

TEST(FindMissedReminders, RowThatFailsIsNamedAndHidesNoOther)
{
    const UpcomingGrid grid = gridOf({
        MakeTask(2, {"日程", "阳历", "每天", "09:00:00", "2011-11-01"}),
        MakeTask(1, {"日程", "阳历", "3", "09:00:00", "2011-11-01"}),
    });
    const MissedReminders missed = FindMissedReminders(grid, kLastExamined, kNow);
    ASSERT_EQ(missed.failures.size(), 1U);
    // The failure carries the row's id as text and a message that names the text it could not
    // read.
    EXPECT_EQ(missed.failures[0].id, "2");
    EXPECT_NE(missed.failures[0].message.find("每天"), std::string::npos);
    ASSERT_EQ(missed.reminders.size(), 1U);
    EXPECT_EQ(missed.reminders[0].task.id, 1);
}

}  // namespace
}  // namespace tockly
