// A lunar date in almanac words, checked against days almanacs print.
#include <gtest/gtest.h>

#include "lunar/LunarNames.h"

using namespace tockly;

namespace {

// One almanac-checked day: `why` is printed with any failing comparison, and `year`, `month` and
// `day` are the exact strings expected from GetLunarNames.
struct Case {
    const char *why;
    Date date;
    const char *year;
    const char *month;
    const char *day;
};

// The rows cover where day names change form: 初十 at ten, 二十 at twenty, then 廿一 from twenty-one.
// They also cover a leap month carrying 闰 before its name, a lunar year ending on its 29th or its
// 30th, a December date in the eleventh month 冬月, and 1901-01-01, which still falls in the 庚子
// year.
const Case kCases[] = {
    {"new year 2023", {2023, 1, 22}, "癸卯", "正月", "初一"},
    {"a thirtieth: new year's eve 2023", {2023, 1, 21}, "壬寅", "腊月", "三十"},
    {"round tens", {2023, 1, 31}, "癸卯", "正月", "初十"},
    {"twentieth", {2023, 2, 10}, "癸卯", "正月", "二十"},
    {"twenty-first", {2023, 2, 11}, "癸卯", "正月", "廿一"},
    {"a leap month", {2023, 3, 22}, "癸卯", "闰二月", "初一"},
    {"new year's eve 2026 on the 29th", {2026, 2, 16}, "乙巳", "腊月", "廿九"},
    {"new year 2026", {2026, 2, 17}, "丙午", "正月", "初一"},
    {"the eleventh month in December", {2026, 12, 13}, "丙午", "冬月", "初五"},
    // ICU's astronomical calendar puts this new year a day later.
    {"new year 2027", {2027, 2, 6}, "丁未", "正月", "初一"},
    {"the first day of the table", {1901, 1, 1}, "庚子", "冬月", "十一"},
};

}  // namespace

TEST(LunarNames, NameTheYearMonthAndDayAsAlmanacsDo)
{
    // EXPECT_EQ carries on after a failure, so every case and every name is checked in one run.
    for (const Case &c : kCases) {
        const LunarNames names = GetLunarNames(c.date);
        EXPECT_EQ(names.year, c.year) << c.why;
        EXPECT_EQ(names.month, c.month) << c.why;
        EXPECT_EQ(names.day, c.day) << c.why;
    }
}

// The day before 1901-01-01 and 2051-01-01 both throw ConversionError instead of returning names.
TEST(LunarNames, DatesOutsideTheTableAreRefused)
{
    EXPECT_THROW(GetLunarNames({1900, 12, 31}), ConversionError);
    EXPECT_THROW(GetLunarNames({2051, 1, 1}), ConversionError);
}
