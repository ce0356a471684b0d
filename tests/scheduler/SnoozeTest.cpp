/*
 * Tests the snooze choices. kSnoozeDelays lists labelled delays in seconds, and SnoozeMoment adds
 * one of them to the current moment. SnoozeCopy turns a task into a new one at that moment, which
 * IsTaskDue then finds due at that second only. delay looks an entry up by its label, so the cases
 * read as the list shows them.
 */
#include "scheduler/Snooze.h"

#include <gtest/gtest.h>

#include "scheduler/Recurrence.h"
#include "store/TaskRow.h"
#include "store/UpcomingGrid.h"

namespace tockly {
namespace {

// Throws std::invalid_argument on a label that is not in the list, so a mistyped label fails its
// test rather than picking some delay.
const SnoozeDelay &delay(std::string_view entry)
{
    for (const SnoozeDelay &d : kSnoozeDelays) {
        if (d.entry == entry)
            return d;
    }
    throw std::invalid_argument("no snooze entry " + std::string(entry));
}

TEST(Snooze, ListStartsWithFiveMinutesAndEndsWithAWeek)
{
    EXPECT_EQ(kSnoozeDelays.front().entry, "5分钟");
    EXPECT_EQ(kSnoozeDelays.back().entry, "1周");
    // Delays must strictly increase; a tie or a swap fails naming the later entry.
    for (std::size_t i = 1; i < kSnoozeDelays.size(); ++i)
        EXPECT_LT(kSnoozeDelays[i - 1].seconds, kSnoozeDelays[i].seconds) << kSnoozeDelays[i].entry;
}

// Carries through day, month and year: 23:58 on 31 December plus 5 minutes is 00:03 on 1 January
// 2012. 28 February 2012 plus a day is the leap day, and 27 February 2013 plus two days is 1
// March.
TEST(Snooze, NewMomentCarriesIntoTheNextDayMonthAndYear)
{
    const struct {
        const char *entry;
        DateTime now;
        DateTime moment;
    } cases[] = {
        {"5分钟", {{2011, 12, 31}, {23, 58, 0}}, {{2012, 1, 1}, {0, 3, 0}}},
        {"10分钟", {{2011, 11, 3}, {22, 0, 0}}, {{2011, 11, 3}, {22, 10, 0}}},
        {"30分钟", {{2011, 11, 3}, {23, 45, 10}}, {{2011, 11, 4}, {0, 15, 10}}},
        {"1小时", {{2011, 11, 30}, {23, 30, 0}}, {{2011, 12, 1}, {0, 30, 0}}},
        {"8小时", {{2011, 11, 3}, {20, 0, 0}}, {{2011, 11, 4}, {4, 0, 0}}},
        {"1天", {{2012, 2, 28}, {12, 0, 0}}, {{2012, 2, 29}, {12, 0, 0}}},
        {"2天", {{2013, 2, 27}, {12, 0, 0}}, {{2013, 3, 1}, {12, 0, 0}}},
        {"5天", {{2011, 12, 29}, {7, 0, 0}}, {{2012, 1, 3}, {7, 0, 0}}},
        {"1周", {{2011, 11, 3}, {10, 0, 0}}, {{2011, 11, 10}, {10, 0, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(SnoozeMoment(c.now, delay(c.entry)), c.moment);
    }
}

// The copy of any task, lunar and repeating ones too, is a one-time Gregorian
// task of the same kind, title and memo at the new moment; a shutdown's copy
// stores no memo.
TEST(Snooze, CopyIsAOneTimeGregorianTaskAtTheNewMoment)
{
    // Builds the record a copy should convert to: id 0, the date and time joined by a space as due
    // text, 阳历, code 1, no run mode and status 0.
    const auto record = [](const char *kind, const char *title, const char *memo, const char *date,
                            const char *time) {
        return TaskRecord{.id = 0,
            .kind = kind,
            .title = title,
            .memo = memo,
            .date = date,
            .dueText = std::string{date} + " " + time,
            .calendar = "阳历",
            .repeat = "1",
            .time = time,
            .runMode = {},
            .status = "0"};
    };
    // A lunar weekly task with id 7; the copy must drop the id, calendar and repetition.
    const auto snoozed = [](TaskKind kind, const char *title, const char *memo) {
        Task task;
        task.id = 7;
        task.kind = kind;
        task.title = title;
        task.memo = memo;
        task.date = Date{2011, 11, 2};
        task.time = TimeOfDay{6, 0, 0};
        task.calendar = CalendarKind::Lunar;
        task.repeat = Repeat::Weekly;
        return task;
    };
    const DateTime moment = SnoozeMoment({{2011, 11, 3}, {8, 5, 9}}, delay("5分钟"));
    EXPECT_EQ(RecordFromTask(SnoozeCopy(snoozed(TaskKind::Schedule, "晨会", "带上 '报告'"), moment)),
        record("日程", "晨会", "带上 '报告'", "2011-11-03", "08:10:09"));
    EXPECT_EQ(RecordFromTask(SnoozeCopy(snoozed(TaskKind::Shutdown, "下班关机", "x"), {{2011, 11, 3}, {22, 10, 0}})),
        record("关机", "下班关机", "", "2011-11-03", "22:10:00"));
}

TEST(Snooze, CopyComesDueAtItsMomentOnly)
{
    const DateTime moment = SnoozeMoment({{2011, 12, 31}, {23, 58, 0}}, delay("5分钟"));
    UpcomingGrid grid;
    Task countdown;
    countdown.kind = TaskKind::Countdown;
    countdown.title = "倒计时";
    // The only task filled is read back as row 1.
    grid.Fill({SnoozeCopy(countdown, moment)});
    EXPECT_TRUE(IsTaskDue(grid.row(1), moment));
    EXPECT_FALSE(IsTaskDue(grid.row(1), AddSeconds(moment, -1)));
    // Not due a second early, nor a day later at the same time of day, so the copy is not daily.
    EXPECT_FALSE(IsTaskDue(grid.row(1), AddSeconds(moment, 86400)));
}

}  // namespace
}  // namespace tockly
