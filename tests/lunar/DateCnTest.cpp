#include "lunar/DateCn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace tockly {
namespace {

// What GetLunarDateStr does with a date.
enum class Outcome {
    Text,         // gives `text`
    Fails,        // fails naming the composed text `text`
    NoLunarDate,  // outside 1901..2050: fails naming the date `text`
};

struct LunarCase {
    Date date;
    int code;
    Outcome outcome;
    const char *text;
};

constexpr LunarCase kLunarCases[]{
    // Ends of the table.
    {{1900, 12, 31}, 0, Outcome::NoLunarDate, "1900-12-31"},
    {{1901, 1, 1}, 1111, Outcome::Text, "1901-11-11"},
    {{1901, 2, 18}, 1230, Outcome::Text, "1901-12-30"},
    {{1901, 2, 19}, 101, Outcome::Text, "1901-01-01"},
    {{2050, 1, 23}, 101, Outcome::Text, "2050-01-01"},
    {{2050, 12, 31}, 1118, Outcome::Text, "2050-11-18"},
    {{2051, 1, 1}, 0, Outcome::NoLunarDate, "2051-01-01"},
    // 2012: leap 4th month; the text carries the Gregorian year and no leap mark.
    {{2012, 1, 1}, 1208, Outcome::Text, "2012-12-08"},
    {{2012, 1, 22}, 1229, Outcome::Text, "2012-12-29"},
    {{2012, 1, 23}, 101, Outcome::Text, "2012-01-01"},
    {{2012, 3, 21}, 229, Outcome::Text, "2012-02-29"},
    {{2012, 4, 21}, 401, Outcome::Text, "2012-04-01"},
    {{2012, 5, 20}, 430, Outcome::Text, "2012-04-30"},
    {{2012, 5, 21}, -401, Outcome::Text, "2012-04-01"},
    {{2012, 6, 19}, 501, Outcome::Text, "2012-05-01"},
    {{2013, 1, 1}, 1120, Outcome::Text, "2013-11-20"},
    {{2013, 1, 15}, 1204, Outcome::Text, "2013-12-04"},
    {{2013, 2, 9}, 1229, Outcome::Text, "2013-12-29"},
    {{2013, 2, 10}, 101, Outcome::Text, "2013-01-01"},
    // The 29th and 30th of the 2nd month have no Gregorian counterpart.
    {{2013, 4, 9}, 229, Outcome::Fails, "2013-2-29"},
    {{2014, 3, 30}, 230, Outcome::Fails, "2014-2-30"},
    {{2023, 3, 20}, 229, Outcome::Fails, "2023-2-29"},
    {{2023, 3, 21}, 230, Outcome::Fails, "2023-2-30"},
    {{2023, 4, 19}, -229, Outcome::Fails, "2023-2-29"},
    // Leap 11th month from 22 December 2033 runs on into 2034 (slot 0 is leap).
    {{2033, 12, 21}, 1130, Outcome::Text, "2033-11-30"},
    {{2033, 12, 22}, -1101, Outcome::Text, "2033-11-01"},
    {{2034, 1, 1}, -1111, Outcome::Text, "2034-11-11"},
    {{2034, 1, 19}, -1129, Outcome::Text, "2034-11-29"},
    {{2034, 1, 20}, 1201, Outcome::Text, "2034-12-01"},
    // 1989: the 6th month has 30 days, the 7th 29.
    {{1989, 8, 1}, 630, Outcome::Text, "1989-06-30"},
    {{1989, 8, 2}, 701, Outcome::Text, "1989-07-01"},
    {{1989, 8, 30}, 729, Outcome::Text, "1989-07-29"},
    {{1989, 8, 31}, 801, Outcome::Text, "1989-08-01"},
    {{1989, 9, 14}, 815, Outcome::Text, "1989-08-15"},
    // 2013: the 4th month has 29 days, the 5th 30 (Dragon Boat festival 12 June).
    {{2013, 6, 7}, 429, Outcome::Text, "2013-04-29"},
    {{2013, 6, 8}, 501, Outcome::Text, "2013-05-01"},
    {{2013, 6, 12}, 505, Outcome::Text, "2013-05-05"},
    {{2013, 7, 7}, 530, Outcome::Text, "2013-05-30"},
    {{2013, 7, 8}, 601, Outcome::Text, "2013-06-01"},
    {{2013, 9, 19}, 815, Outcome::Text, "2013-08-15"},
};

std::string describe(const Date &date)
{
    return FormatDate(date);
}

// A text in quotes, as error messages name it. Appended rather than
// "'" + std::string(text): GCC 12 at -O2 takes that form for an overlapping
// copy (a false -Wrestrict).
std::string quoted(std::string_view text)
{
    return std::string{"'"}.append(text).append("'");
}

// The message of the ConversionError that GetLunarDateStr throws, or "" if none.
std::string failureOf(const Date &date)
{
    try {
        GetLunarDateStr(date);
    } catch (const ConversionError &error) {
        return error.what();
    }
    return {};
}

TEST(DateCn, ConvertsTheTableOfCases)
{
    for (const LunarCase &c : kLunarCases) {
        SCOPED_TRACE(describe(c.date));
        EXPECT_EQ(GetLunarMonthDay(c.date), c.code);
        switch (c.outcome) {
        case Outcome::Text:
            EXPECT_EQ(GetLunarDateStr(c.date), c.text);
            break;
        case Outcome::Fails:
        case Outcome::NoLunarDate:
            EXPECT_NE(failureOf(c.date).find(quoted(c.text)), std::string::npos) << failureOf(c.date);
            break;
        }
    }
}

TEST(DateCn, NamesAreTheLunarMonthAndDayWithoutLeapMark)
{
    struct NameCase {
        Date date;
        const char *month;
        const char *day;
    };
    constexpr NameCase kNames[]{
        {{2012, 1, 1}, "12", "8"},
        {{2012, 5, 21}, "4", "1"},
        {{2034, 1, 19}, "11", "29"},
        {{2014, 3, 30}, "2", "30"},
    };
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(describe(c.date));
        EXPECT_EQ(GetLunarMonthName(c.date), c.month);
        EXPECT_EQ(GetLunarDayName(c.date), c.day);
    }
}

TEST(DateCn, DatesOutsideTheTableHaveNoNames)
{
    for (const Date date : {Date{1900, 12, 31}, Date{2051, 1, 1}, Date{1, 1, 1}}) {
        SCOPED_TRACE(describe(date));
        EXPECT_THROW(GetLunarMonthName(date), ConversionError);
        EXPECT_THROW(GetLunarDayName(date), ConversionError);
    }
}

TEST(DateCn, DayOfYearCountsFromFirstJanuary)
{
    struct DayCase {
        Date date;
        int day;
    };
    constexpr DayCase kDays[]{
        {{2013, 1, 1}, 1},    {{2013, 3, 1}, 60},    {{2012, 3, 1}, 61},   {{2000, 3, 1}, 61},
        {{1900, 3, 1}, 60},   {{2013, 12, 31}, 365}, {{2012, 12, 31}, 366},
    };
    for (const DayCase &c : kDays) {
        SCOPED_TRACE(describe(c.date));
        EXPECT_EQ(GetDayOfYear(c.date), c.day);
    }
}

TEST(DateCn, ImpossibleDatesAreRefusedNamingTheDate)
{
    for (const Date date : {Date{2013, 2, 29}, Date{2013, 13, 1}, Date{2013, 0, 10}, Date{2013, 4, 31}}) {
        SCOPED_TRACE(describe(date));
        try {
            GetLunarMonthDay(date);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError &error) {
            EXPECT_NE(std::string(error.what()).find(describe(date)), std::string::npos) << error.what();
        }
        EXPECT_THROW(GetDayOfYear(date), ConversionError);
        EXPECT_THROW(GetLunarDateStr(date), ConversionError);
    }
}

struct LunarDay {
    int month;
    int day;
    bool leap;
};

LunarDay split(int code)
{
    return {std::abs(code) / 100, std::abs(code) % 100, code < 0};
}

// The day after `before`: the next day of the same month, or day 1 of the next
// month after a month of 29 or 30 days, where a leap month follows the ordinary
// month of its number.
bool follows(const LunarDay &before, const LunarDay &after)
{
    if (after.month == before.month && after.leap == before.leap && after.day == before.day + 1)
        return after.day <= 30;
    if (after.day != 1 || (before.day != 29 && before.day != 30))
        return false;
    if (after.leap)
        return !before.leap && after.month == before.month;
    return after.month == before.month % 12 + 1;
}

TEST(DateCn, EveryDayOf1901To2050FollowsTheDayBefore)
{
    const std::int64_t first = DaysFromCivil({1901, 1, 1});
    const std::int64_t last = DaysFromCivil({2050, 12, 31});
    ASSERT_EQ(last - first + 1, 54787);

    int failures = 0;
    std::set<int> failureYears;
    LunarDay before = split(GetLunarMonthDay({1901, 1, 1}));
    for (std::int64_t days = first; days <= last; ++days) {
        const Date date = CivilFromDays(days);
        SCOPED_TRACE(describe(date));
        const int code = GetLunarMonthDay(date);
        const LunarDay lunar = split(code);
        ASSERT_TRUE(lunar.month >= 1 && lunar.month <= 12 && lunar.day >= 1 && lunar.day <= 30) << code;
        if (days != first) {
            ASSERT_TRUE(follows(before, lunar)) << "after " << before.month << "/" << before.day << " comes " << code;
        }
        if (code == 101) {
            // Lunar new year falls between 21 January and 20 February.
            EXPECT_TRUE(date >= (Date{date.year, 1, 21}) && date <= (Date{date.year, 2, 20}));
        }

        char composed[32];
        std::snprintf(composed, sizeof composed, "%d-%d-%d", date.year, lunar.month, lunar.day);
        if (IsValidDate(date.year, lunar.month, lunar.day)) {
            EXPECT_EQ(GetLunarDateStr(date), FormatDate({date.year, lunar.month, lunar.day}));
        } else {
            EXPECT_NE(failureOf(date).find(quoted(composed)), std::string::npos);
            ++failures;
            failureYears.insert(date.year);
        }
        before = lunar;
    }
    EXPECT_EQ(failures, 205);
    EXPECT_EQ(failureYears.size(), 134U);
}

}  // namespace
}  // namespace tockly
