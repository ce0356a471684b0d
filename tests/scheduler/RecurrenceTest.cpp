/*
 * Table-driven tests of IsTaskDue, which decides whether an UpcomingRow comes due at one second.
 * MakeRow builds each row from kind, calendar, repeat code, time and date texts. The first table
 * checks each repeat code from 1 to 6 under Gregorian and lunar rules, and each kind. The second
 * checks which text a ConversionError names and when texts are read at all. The last test scans a
 * whole day. Codes outside 1 to 6 and unknown kinds are simply not due, while unreadable texts
 * throw.
 */
#include "scheduler/Recurrence.h"

#include <gtest/gtest.h>

#include "scheduler/TaskRows.h"

namespace tockly {
namespace {

using test::MakeRow;
using test::RuleTexts;

// One row, one second and the expected answer; the name goes to SCOPED_TRACE.
struct DueCase {
    const char *name;
    RuleTexts row;
    DateTime moment;
    bool due;
};

// 2011-11-03 is a Thursday, 2011-11-02 a Wednesday.
const DueCase kDueCases[] = {
    {"once at its second", {"日程", "阳历", "1", "14:30:00", "2011-11-03"}, {{2011, 11, 3}, {14, 30, 0}}, true},
    {"once a second early", {"日程", "阳历", "1", "14:30:00", "2011-11-03"}, {{2011, 11, 3}, {14, 29, 59}}, false},
    {"once a second late", {"日程", "阳历", "1", "14:30:00", "2011-11-03"}, {{2011, 11, 3}, {14, 30, 1}}, false},
    {"once on another day", {"日程", "阳历", "1", "14:30:00", "2011-11-03"}, {{2011, 11, 4}, {14, 30, 0}}, false},
    {"once with an unpadded date never", {"闹钟", "阳历", "1", "14:30:00", "2011-11-3"}, {{2011, 11, 3}, {14, 30, 0}},
        false},
    {"hourly at midnight's hour", {"闹钟", "阳历", "2", "09:15:30", "2030-01-01"}, {{2011, 11, 3}, {0, 15, 30}}, true},
    {"hourly at the last hour", {"闹钟", "阳历", "2", "09:15:30", "2030-01-01"}, {{2011, 11, 3}, {23, 15, 30}}, true},
    {"hourly a second late", {"闹钟", "阳历", "2", "09:15:30", "2011-11-03"}, {{2011, 11, 3}, {9, 15, 31}}, false},
    {"hourly reads an unpadded time", {"闹钟", "阳历", "2", "9:5:3", "2011-11-03"}, {{2011, 11, 3}, {4, 5, 3}}, true},
    {"daily whatever its date", {"日程", "阳历", "3", "08:00:00", "2030-05-05"}, {{2011, 11, 3}, {8, 0, 0}}, true},
    {"daily compares whole texts", {"日程", "阳历", "3", "8:00:00", "2011-11-03"}, {{2011, 11, 3}, {8, 0, 0}}, false},
    {"weekly on an earlier Wednesday", {"闹钟", "阳历", "4", "07:00:00", "2011-11-09"}, {{2011, 11, 2}, {7, 0, 0}},
        true},
    {"weekly not on Thursday", {"闹钟", "阳历", "4", "07:00:00", "2011-11-09"}, {{2011, 11, 3}, {7, 0, 0}}, false},
    {"monthly 31st skips 30 April", {"闹钟", "阳历", "5", "07:00:00", "2011-01-31"}, {{2011, 4, 30}, {7, 0, 0}}, false},
    {"monthly 31st on 31 May", {"闹钟", "阳历", "5", "07:00:00", "2011-01-31"}, {{2011, 5, 31}, {7, 0, 0}}, true},
    {"yearly 29 February in 2016", {"日程", "阳历", "6", "07:00:00", "2012-02-29"}, {{2016, 2, 29}, {7, 0, 0}}, true},
    {"yearly 29 February not 28th", {"日程", "阳历", "6", "07:00:00", "2012-02-29"}, {{2013, 2, 28}, {7, 0, 0}}, false},
    {"yearly 29 February not 1 March", {"日程", "阳历", "6", "07:00:00", "2012-02-29"}, {{2013, 3, 1}, {7, 0, 0}},
        false},
    {"code 0 never", {"日程", "阳历", "0", "08:00:00", "2011-11-03"}, {{2011, 11, 3}, {8, 0, 0}}, false},
    {"code 7 never", {"日程", "阳历", "7", "08:00:00", "2011-11-03"}, {{2011, 11, 3}, {8, 0, 0}}, false},
    {"code -1 never", {"日程", "阳历", "-1", "08:00:00", "2011-11-03"}, {{2011, 11, 3}, {8, 0, 0}}, false},
    {"empty code never", {"日程", "阳历", "", "08:00:00", "2011-11-03"}, {{2011, 11, 3}, {8, 0, 0}}, false},
    // Lunar rules: 15 January 2013 is lunar 12-04; 10 February 2013 and
    // 31 January 2014 are lunar new year's days; 5 May 2012 is the 15th of
    // the 4th month and 4 June 2012 the 15th of the leap 4th month.
    {"lunar once on its lunar day", {"日程", "农历", "1", "10:00:00", "2013-12-04"}, {{2013, 1, 15}, {10, 0, 0}}, true},
    {"lunar once not on the Gregorian day", {"日程", "农历", "1", "10:00:00", "2013-12-04"},
        {{2013, 12, 4}, {10, 0, 0}}, false},
    {"lunar once needs the padded form", {"日程", "农历", "1", "10:00:00", "2013-12-4"}, {{2013, 1, 15}, {10, 0, 0}},
        false},
    {"lunar hourly", {"闹钟", "农历", "2", "10:20:30", "2013-12-04"}, {{2011, 11, 3}, {17, 20, 30}}, true},
    {"lunar daily", {"闹钟", "农历", "3", "10:20:30", "1999-01-01"}, {{2011, 11, 3}, {10, 20, 30}}, true},
    {"lunar weekly by the weekday of the lunar text", {"闹钟", "农历", "4", "06:00:00", "2013-01-01"},
        {{2013, 2, 10}, {6, 0, 0}}, true},
    {"lunar weekly not by today's weekday", {"闹钟", "农历", "4", "06:00:00", "2013-02-10"},
        {{2013, 2, 10}, {6, 0, 0}}, false},
    {"lunar monthly 15th", {"闹钟", "农历", "5", "06:00:00", "2012-03-15"}, {{2012, 5, 5}, {6, 0, 0}}, true},
    {"lunar monthly 15th of a leap month", {"闹钟", "农历", "5", "06:00:00", "2012-03-15"}, {{2012, 6, 4}, {6, 0, 0}},
        true},
    {"lunar monthly not on the Gregorian 15th", {"闹钟", "农历", "5", "06:00:00", "2012-03-15"},
        {{2012, 5, 15}, {6, 0, 0}}, false},
    {"lunar yearly on new year's day 2013", {"日程", "农历", "6", "00:00:01", "2012-01-01"},
        {{2013, 2, 10}, {0, 0, 1}}, true},
    {"lunar yearly on new year's day 2014", {"日程", "农历", "6", "00:00:01", "2012-01-01"},
        {{2014, 1, 31}, {0, 0, 1}}, true},
    {"lunar yearly not on 1 January", {"日程", "农历", "6", "00:00:01", "2012-01-01"}, {{2013, 1, 1}, {0, 0, 1}},
        false},
    {"lunar yearly on 2-29 of a leap year", {"日程", "农历", "6", "09:00:00", "2012-02-29"},
        {{2012, 3, 21}, {9, 0, 0}}, true},
    {"an empty date kind is lunar", {"日程", "", "1", "10:00:00", "2013-12-04"}, {{2013, 1, 15}, {10, 0, 0}}, true},
    {"any other date kind is lunar", {"日程", "公历", "1", "10:00:00", "2013-01-15"}, {{2013, 1, 15}, {10, 0, 0}},
        false},
    // Kinds: countdowns come due once and daily only; unknown kinds never.
    {"countdown once", {"计时", "阳历", "1", "10:00:00", "2011-11-03"}, {{2011, 11, 3}, {10, 0, 0}}, true},
    {"countdown daily", {"计时", "阳历", "3", "10:00:00", "2011-11-03"}, {{2011, 11, 3}, {10, 0, 0}}, true},
    {"countdown hourly never", {"计时", "阳历", "2", "10:00:00", "2011-11-03"}, {{2011, 11, 3}, {10, 0, 0}}, false},
    {"countdown weekly never", {"计时", "阳历", "4", "10:00:00", "2011-11-03"}, {{2011, 11, 3}, {10, 0, 0}}, false},
    {"countdown monthly never", {"计时", "农历", "5", "10:00:00", "2013-12-04"}, {{2013, 1, 15}, {10, 0, 0}}, false},
    {"shutdown yearly", {"关机", "阳历", "6", "22:00:00", "2010-11-03"}, {{2011, 11, 3}, {22, 0, 0}}, true},
    {"program weekly", {"程序", "阳历", "4", "22:00:00", "2011-11-10"}, {{2011, 11, 3}, {22, 0, 0}}, true},
    {"unknown kind never", {"备忘", "阳历", "3", "22:00:00", "2011-11-03"}, {{2011, 11, 3}, {22, 0, 0}}, false},
};

// Once compares the whole time and date texts with the moment, so an unpadded date never matches.
// Hourly reads minutes and seconds as numbers, so 9:5:3 matches 04:05:03. Daily compares the whole
// time text and ignores the date. Weekly needs the stored date's weekday: 2011-11-09 is a
// Wednesday, so 2011-11-02 matches. Monthly needs the day number, so the 31st skips 30 April.
// Yearly needs month and day, so 29 February comes only in leap years.
TEST(IsTaskDue, FollowsTheRuleOfEachCodeInBothCalendars)
{
    // In lunar rules the moment's lunar date, written as a date text, stands in for its Gregorian
    // date. 2013-02-10 is lunar 2013-01-01, a Tuesday when read as a Gregorian date, so a weekly
    // row dated 2013-01-01 matches it and one dated 2013-02-10 does not. Only 阳历 is Gregorian; an
    // empty or any other calendar text is lunar.
    for (const DueCase &c : kDueCases) {
        SCOPED_TRACE(c.name);
        // Countdowns (计时) come due on codes 1 and 3 only, even when a lunar monthly date matches.
        EXPECT_EQ(IsTaskDue(MakeRow(c.row), c.moment), c.due);
    }
}

// Like DueCase, but the expected outcome is the text the exception message names.
struct FailureCase {
    const char *name;
    RuleTexts row;
    DateTime moment;
    const char *namedText;  // the text the error names; null: no failure, not due
};

// 9 April 2013 is lunar 2-29 of a year without 29 February: no lunar date text.
const FailureCase kFailureCases[] = {
    {"code that is no number", {"日程", "阳历", "x1", "08:00:00", "2011-11-03"}, {{2011, 11, 3}, {1, 0, 0}}, "x1"},
    {"code with a blank", {"日程", "阳历", " 1", "08:00:00", "2011-11-03"}, {{2011, 11, 3}, {1, 0, 0}}, " 1"},
    {"code that is a fraction", {"日程", "农历", "1.0", "08:00:00", "2011-11-03"}, {{2011, 11, 3}, {1, 0, 0}}, "1.0"},
    {"hourly time unreadable at any second", {"闹钟", "阳历", "2", "8点", "2011-11-03"}, {{2011, 11, 3}, {1, 2, 3}},
        "8点"},
    {"weekly date unreadable at any second", {"闹钟", "阳历", "4", "08:00:00", "2011-02-30"},
        {{2011, 11, 3}, {1, 2, 3}}, "2011-02-30"},
    {"yearly date unreadable", {"闹钟", "阳历", "6", "08:00:00", ""}, {{2011, 11, 3}, {1, 2, 3}}, "''"},
    {"countdown weekly still reads its date", {"计时", "阳历", "4", "08:00:00", "soon"}, {{2011, 11, 3}, {1, 2, 3}},
        "soon"},
    {"lunar monthly on a day without lunar text", {"闹钟", "农历", "5", "08:00:00", "2012-03-15"},
        {{2013, 4, 9}, {1, 2, 3}}, "2013-2-29"},
    {"lunar weekly fails on L before its date", {"闹钟", "农历", "4", "08:00:00", "bad"}, {{2013, 4, 9}, {1, 2, 3}},
        "2013-2-29"},
    {"lunar weekly reads its date after L", {"闹钟", "农历", "4", "08:00:00", "bad"}, {{2013, 4, 10}, {1, 2, 3}},
        "bad"},
    {"lunar once forms L only in its second", {"日程", "农历", "1", "08:00:00", "2013-02-29"},
        {{2013, 4, 9}, {8, 0, 0}}, "2013-2-29"},
    {"lunar once passes other seconds", {"日程", "农历", "1", "08:00:00", "2013-02-29"}, {{2013, 4, 9}, {8, 0, 1}},
        nullptr},
    {"gregorian once never reads its texts", {"日程", "阳历", "1", "bad", "bad"}, {{2011, 11, 3}, {8, 0, 0}}, nullptr},
    {"daily never reads its texts", {"日程", "农历", "3", "bad", "bad"}, {{2013, 4, 9}, {8, 0, 0}}, nullptr},
};

// The repeat code is read first, so x1, a leading blank or 1.0 fail even at a second that does not
// match the time. Hourly and weekly rows read their texts at any second, and a countdown's weekly
// date is read before its kind rules it out. An empty date is named as ''.
TEST(IsTaskDue, FailsOnTheFirstTextItCannotReadAndNamesIt)
{
    // Lunar rows read the moment's lunar text L, which on 9 April 2013 cannot be read, so a lunar
    // monthly row fails naming 2013-2-29. A lunar weekly row fails on L there before reading its
    // own date, and on 10 April fails on 'bad'. A lunar once row forms L only at its own second.
    // Gregorian once rows and daily rows compare texts without reading them, so 'bad' never fails.
    for (const FailureCase &c : kFailureCases) {
        SCOPED_TRACE(c.name);
        const UpcomingRow row = MakeRow(c.row);
        // A null text means the call must return false without throwing.
        if (c.namedText == nullptr) {
            EXPECT_FALSE(IsTaskDue(row, c.moment));
            continue;
        }
        try {
            IsTaskDue(row, c.moment);
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError &error) {
            // Only a ConversionError is caught; any other exception fails the test.
            EXPECT_NE(std::string(error.what()).find(c.namedText), std::string::npos) << error.what();
        }
    }
}

TEST(IsTaskDue, DailyTaskIsDueInExactlyOneSecondOfTheDay)
{
    const UpcomingRow row = MakeRow({"日程", "阳历", "3", "08:00:00", "2011-11-03"});
    DateTime moment{{2011, 11, 3}, {0, 0, 0}};
    int dueSeconds = 0;
    // Stepping one second at a time from midnight for 86400 seconds covers 2011-11-03 exactly
    // once, with AddSeconds carrying into minutes and hours.
    for (int second = 0; second < 86400; ++second, moment = AddSeconds(moment, 1)) {
        if (IsTaskDue(row, moment)) {
            ++dueSeconds;
            // The single due second must be the row's 08:00:00.
            EXPECT_EQ(moment.time, (TimeOfDay{8, 0, 0}));
        }
    }
    EXPECT_EQ(dueSeconds, 1);
}

}  // namespace
}  // namespace tockly
