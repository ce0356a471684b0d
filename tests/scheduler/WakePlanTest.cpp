#include "scheduler/WakePlan.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "scheduler/Recurrence.h"
#include "scheduler/TaskRows.h"

namespace tockly {
namespace {

using test::MakeTask;
using test::RuleTexts;

UpcomingGrid GridOf(const std::vector<RuleTexts> &rows)
{
    std::vector<TaskRecord> tasks;
    for (const RuleTexts &texts : rows)
        tasks.push_back(MakeTask(static_cast<std::int64_t>(tasks.size()) + 1, texts));
    UpcomingGrid grid;
    grid.Fill(test::TasksOf(tasks));
    return grid;
}

TEST(NextWakeMoment, TheFirstDueSecondOrTheNextWholeMinute)
{
    const UpcomingGrid grid = GridOf({
        {"闹钟", "阳历", "3", "08:00:30", "2011-11-03"},
        {"日程", "阳历", "3", "08:00:40", "2011-11-03"},
        {"闹钟", "阳历", "2", "09:00:05", "2011-11-03"},
    });
    const struct {
        TimeOfDay lastExamined;
        TimeOfDay wake;
    } cases[] = {
        {{8, 0, 10}, {8, 0, 30}},
        {{8, 0, 29}, {8, 0, 30}},
        // A second already examined is not woken for again.
        {{8, 0, 30}, {8, 0, 40}},
        {{8, 0, 40}, {8, 1, 0}},
        {{8, 0, 59}, {8, 1, 0}},
        {{8, 1, 0}, {8, 2, 0}},
        // The hourly task at five past.
        {{8, 59, 59}, {9, 0, 0}},
        {{9, 0, 0}, {9, 0, 5}},
        {{23, 59, 30}, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        const DateTime last{{2011, 11, 3}, c.lastExamined};
        SCOPED_TRACE(FormatDateTime(last));
        const DateTime expected{{2011, 11, c.wake.hour == 0 ? 4 : 3}, c.wake};
        EXPECT_EQ(NextWakeMoment(grid, last), expected);
    }
    EXPECT_EQ(NextWakeMoment(GridOf({}), {{2011, 11, 3}, {8, 0, 10}}), (DateTime{{2011, 11, 3}, {8, 1, 0}}));
}

TEST(NextWakeMoment, ARowTheDueTestCannotAnswerWakesTheNextSecond)
{
    const UpcomingGrid grid = GridOf({
        {"闹钟", "阳历", "3", "08:00:30", "2011-11-03"},
        {"闹钟", "阳历", "2", "8点", "2011-11-03"},
    });
    EXPECT_EQ(NextWakeMoment(grid, {{2011, 11, 3}, {8, 0, 10}}), (DateTime{{2011, 11, 3}, {8, 0, 11}}));
}

// Whether the row is due at the second; nullopt when the due test fails there.
std::optional<bool> DueAt(const UpcomingRow &row, std::int64_t second)
{
    try {
        return IsTaskDue(row, DateTimeFromSeconds(second));
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

// Whatever the rules, no second between the last examined one and the wake
// holds anything due or failing, and the wake itself is due, failing or a
// whole minute: a hidden window misses nothing and is never late. Lunar rows,
// the end of a month, and a day without a lunar text where the lunar rows fail
// at every second (2027-04-05 is lunar 2-29 of a year without 29 February).
TEST(NextWakeMoment, NoDueSecondLiesBeforeTheWake)
{
    const UpcomingGrid grid = GridOf({
        {"日程", "阳历", "1", "00:00:30", "2027-04-05"},
        {"闹钟", "阳历", "2", "00:17:00", "2020-01-01"},
        {"闹钟", "阳历", "3", "23:59:59", "2011-11-03"},
        {"关机", "阳历", "4", "00:45:10", "2027-04-06"},
        {"日程", "阳历", "5", "00:03:00", "2011-01-31"},
        {"计时", "农历", "6", "01:00:00", "2000-04-30"},
        {"日程", "农历", "5", "00:20:00", "2011-01-29"},
    });
    const struct {
        DateTime start;
        int hours;
        int mostWakes;
    } windows[] = {
        // Whole minutes and a few due seconds, not 10,800 ticks.
        {{{2011, 1, 30}, {23, 0, 0}}, 3, 200},
        {{{2027, 4, 4}, {23, 30, 0}}, 1, 3600},
    };
    for (const auto &window : windows) {
        SCOPED_TRACE(FormatDateTime(window.start));
        const std::int64_t first = SecondsFromDateTime(window.start);
        int wakes = 0;
        for (std::int64_t last = first; last < first + window.hours * 3600; ++wakes) {
            const std::int64_t wake = SecondsFromDateTime(NextWakeMoment(grid, DateTimeFromSeconds(last)));
            ASSERT_GT(wake, last);
            ASSERT_LE(wake - last, 60);
            for (std::int64_t second = last + 1; second < wake; ++second) {
                for (int number = 1; number <= grid.UpcomingCount(); ++number)
                    ASSERT_EQ(DueAt(grid.row(number), second), std::optional<bool>{false})
                        << "row " << number << " at " << FormatDateTime(DateTimeFromSeconds(second));
            }
            bool acts = wake % 60 == 0;
            for (int number = 1; number <= grid.UpcomingCount(); ++number)
                acts = acts || DueAt(grid.row(number), wake) != std::optional<bool>{false};
            EXPECT_TRUE(acts) << FormatDateTime(DateTimeFromSeconds(wake));
            last = wake;
        }
        EXPECT_LE(wakes, window.mostWakes);
    }
}

}  // namespace
}  // namespace tockly
