/*
 * Tests FindTaskOccurrences, which returns every second in an inclusive interval at which a row
 * comes due, plus a failure text when the row's texts cannot be read. It is checked against
 * IsTaskDue asked at each second. The windows sit around Gregorian and lunar calendar edges, and
 * each row states how many due seconds it expects. askEverySecond walks the window through
 * SecondsFromDateTime and DateTimeFromSeconds, recording per row the due moments and whether any
 * second threw.
 */
#include "scheduler/TaskOccurrences.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "scheduler/DueMoment.h"
#include "scheduler/Recurrence.h"
#include "scheduler/TaskRows.h"

namespace tockly {
namespace {

using test::MakeRow;
using test::RuleTexts;

// A few days around a calendar edge and rows of every repetition code whose
// rules meet that edge.
struct WindowRow {
    RuleTexts texts;
    std::size_t dueSeconds;  // so that agreement is never agreement on nothing
};

// A named interval with both ends included, and the rows to test in it.
struct AgreementWindow {
    const char *name;
    DateTime from;
    DateTime to;
    std::vector<WindowRow> rows;
};

// Windows cross midnight into or out of the day of interest. 2016-02-29 is a
// Monday; 31 May 2011 a Tuesday. 19 and 20 May 2012 are lunar 4-29 and 4-30,
// 21 May 2012 the 1st and 4 June 2012 the 15th of the leap 4th month.
// 2027-04-05 and 2027-04-06 are lunar 2-29 and 2-30 of a year without
// 29 February: they have no lunar date text.
const AgreementWindow kWindows[] = {
    {"29 February", {{2016, 2, 28}, {20, 0, 0}}, {{2016, 2, 29}, {12, 0, 0}},
        {
            {{"日程", "阳历", "1", "07:00:00", "2016-02-29"}, 1},
            {{"闹钟", "阳历", "2", "09:15:30", "2030-01-01"}, 16},
            {{"日程", "阳历", "3", "23:59:59", "2011-11-03"}, 1},
            {{"关机", "阳历", "4", "00:00:00", "2011-11-07"}, 1},
            {{"程序", "阳历", "5", "07:00:00", "2012-01-29"}, 1},
            {{"日程", "阳历", "6", "12:00:00", "2012-02-29"}, 1},
            {{"闹钟", "阳历", "6", "20:00:00", "2012-02-28"}, 1},
            {{"计时", "阳历", "3", "12:00:00", "2016-02-28"}, 1},
            {{"计时", "阳历", "2", "12:00:00", "2016-02-28"}, 0},
            {{"日程", "阳历", "3", "7:00:00", "2016-02-28"}, 0},
        }},
    {"the 31st", {{2011, 5, 30}, {20, 0, 0}}, {{2011, 5, 31}, {12, 0, 0}},
        {
            {{"闹钟", "阳历", "5", "07:00:00", "2011-01-31"}, 1},
            {{"闹钟", "阳历", "5", "21:00:00", "2011-04-30"}, 1},
            {{"日程", "阳历", "6", "01:00:00", "2010-05-31"}, 1},
            {{"日程", "阳历", "4", "06:00:00", "2011-06-07"}, 1},
            {{"计时", "阳历", "1", "11:59:59", "2011-05-31"}, 1},
            {{"计时", "阳历", "4", "05:00:00", "2011-05-31"}, 0},
        }},
    {"a lunar 30th", {{2012, 5, 19}, {20, 0, 0}}, {{2012, 5, 20}, {12, 0, 0}},
        {
            {{"日程", "农历", "1", "08:00:00", "2012-04-30"}, 1},
            {{"闹钟", "农历", "2", "00:30:00", "2012-04-30"}, 16},
            {{"日程", "农历", "3", "20:00:00", "2012-04-30"}, 1},
            {{"关机", "农历", "4", "08:00:00", "2012-05-07"}, 1},
            {{"程序", "农历", "5", "08:00:00", "2011-01-30"}, 1},
            {{"日程", "农历", "6", "08:00:00", "2000-04-30"}, 1},
            {{"闹钟", "农历", "5", "21:00:00", "2011-01-29"}, 1},
        }},
    {"into a leap month", {{2012, 5, 20}, {20, 0, 0}}, {{2012, 5, 21}, {4, 0, 0}},
        {
            {{"日程", "农历", "1", "02:00:00", "2012-04-01"}, 1},
            {{"闹钟", "农历", "4", "02:00:00", "2012-04-01"}, 1},
            {{"闹钟", "农历", "5", "02:00:00", "2011-01-01"}, 1},
            {{"日程", "农历", "6", "02:00:00", "2000-04-01"}, 1},
            {{"计时", "农历", "3", "23:00:00", "2000-04-01"}, 1},
        }},
    {"the 15th of a leap month", {{2012, 6, 3}, {20, 0, 0}}, {{2012, 6, 4}, {8, 0, 0}},
        {
            {{"日程", "农历", "1", "08:00:00", "2012-04-15"}, 1},
            {{"闹钟", "农历", "2", "23:00:00", "2012-04-15"}, 13},
            {{"关机", "农历", "4", "08:00:00", "2012-04-15"}, 1},
            {{"程序", "农历", "5", "08:00:00", "2012-03-15"}, 1},
            {{"日程", "农历", "6", "08:00:00", "2011-04-15"}, 1},
            {{"计时", "", "6", "08:00:00", "2011-04-15"}, 0},
        }},
    {"into the days without a lunar text", {{2027, 4, 4}, {20, 0, 0}}, {{2027, 4, 5}, {4, 0, 0}},
        {
            {{"日程", "农历", "1", "02:00:00", "2027-02-29"}, 0},
            {{"闹钟", "农历", "2", "00:00:00", "2027-02-29"}, 9},
            {{"日程", "农历", "3", "02:00:00", "2027-02-29"}, 1},
            {{"关机", "农历", "4", "21:00:00", "2027-02-28"}, 1},
            {{"程序", "农历", "5", "02:00:00", "2027-02-28"}, 0},
            {{"日程", "农历", "6", "21:00:00", "2026-02-28"}, 1},
        }},
    {"out of the days without a lunar text", {{2027, 4, 6}, {22, 0, 0}}, {{2027, 4, 7}, {2, 0, 0}},
        {
            {{"日程", "农历", "1", "01:00:00", "2027-03-01"}, 1},
            {{"日程", "农历", "4", "23:00:00", "2027-03-01"}, 0},
            {{"闹钟", "农历", "5", "01:00:00", "2027-02-01"}, 1},
            {{"日程", "农历", "6", "01:00:00", "2020-03-01"}, 1},
        }},
};

// The due test's answer at every second of the window, row by row; a second
// at which it fails counts as not due.
struct SecondBySecond {
    std::vector<std::vector<DateTime>> due;
    std::vector<bool> failed;
};

// Reference answers for one window, built the slow way: every row is asked at every second.
SecondBySecond askEverySecond(const AgreementWindow &window, const std::vector<UpcomingRow> &rows)
{
    // One list and one failure flag per row, all flags false to begin with.
    SecondBySecond answers{std::vector<std::vector<DateTime>>(rows.size()), std::vector<bool>(rows.size())};
    const std::int64_t last = SecondsFromDateTime(window.to);
    for (std::int64_t second = SecondsFromDateTime(window.from); second <= last; ++second) {
        // Each second is wrapped in a DueMoment before asking, and moment() gives it back for the
        // record.
        DueMoment moment{DateTimeFromSeconds(second)};
        for (std::size_t r = 0; r < rows.size(); ++r) {
            try {
                if (IsTaskDue(rows[r], moment))
                    answers.due[r].push_back(moment.moment());
            } catch (const ConversionError &) {
                // A throwing second counts as not due. The flag only records that the row failed
                // somewhere, and the walk goes on to later seconds.
                answers.failed[r] = true;
            }
        }
    }
    return answers;
}

// In the 29 February window, hourly 09:15:30 comes due from 20:15:30 to 23:15:30 on the 28th and
// from 00:15:30 to 11:15:30 on the 29th, 4 + 12 = 16 times. In the leap-15th window, hourly
// 23:00:00 comes due from 20:00 to 08:00, 13 times. The lunar weekly row dated 2027-02-28 is due
// at 21:00 on 4 April, whose lunar text is 2027-2-28, and fails from the next midnight, so one row
// can have both moments and a failure.
TEST(FindTaskOccurrences, AgreesWithTheDueTestAtEverySecond)
{
    for (const AgreementWindow &window : kWindows) {
        std::vector<UpcomingRow> rows;
        for (const WindowRow &row : window.rows)
            rows.push_back(MakeRow(row.texts));
        const SecondBySecond answers = askEverySecond(window, rows);
        // Each row is checked three ways: the same moments as the per-second answers, the expected
        // count, and a failure text exactly when some second threw.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(std::string{window.name} + ", row " + std::to_string(r + 1));
            const TaskOccurrences found = FindTaskOccurrences(rows[r], window.from, window.to);
            EXPECT_EQ(found.moments, answers.due[r]);
            EXPECT_EQ(found.moments.size(), window.rows[r].dueSeconds);
            EXPECT_EQ(!found.failure.empty(), answers.failed[r]) << found.failure;
        }
    }
}

// A daily row's one second is found when from equals to. From 08:00:01 to the next day's 07:59:59
// holds none, and an interval that ends before it starts is empty.
TEST(FindTaskOccurrences, IncludesBothEndsOfTheInterval)
{
    const UpcomingRow daily = MakeRow({"闹钟", "阳历", "3", "08:00:00", "2011-11-03"});
    const DateTime due{{2011, 11, 3}, {8, 0, 0}};
    EXPECT_EQ(FindTaskOccurrences(daily, due, due).moments, std::vector<DateTime>{due});
    EXPECT_TRUE(FindTaskOccurrences(daily, AddSeconds(due, 1), AddSeconds(due, 86399)).moments.empty());
    EXPECT_TRUE(FindTaskOccurrences(daily, due, AddSeconds(due, -1)).moments.empty());
}

// Texts that fail at every second of the week give no moments and a failure naming the text: a
// word for the code, 8点 for an hourly time, and 30 February for a weekly date.
TEST(FindTaskOccurrences, NamesTheFailureOfTextsThatNeverConvert)
{
    const DateTime from{{2011, 11, 3}, {0, 0, 0}};
    const DateTime to{{2011, 11, 9}, {23, 59, 59}};
    const struct {
        RuleTexts row;
        const char *namedText;
    } cases[] = {
        {{"日程", "阳历", "每天", "08:00:00", "2011-11-03"}, "每天"},
        {{"闹钟", "阳历", "2", "8点", "2011-11-03"}, "8点"},
        {{"闹钟", "阳历", "4", "08:00:00", "2011-02-30"}, "2011-02-30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.namedText);
        const TaskOccurrences found = FindTaskOccurrences(MakeRow(c.row), from, to);
        EXPECT_TRUE(found.moments.empty());
        EXPECT_NE(found.failure.find(c.namedText), std::string::npos) << found.failure;
    }
}

}  // namespace
}  // namespace tockly
