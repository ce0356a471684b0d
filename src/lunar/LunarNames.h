#pragma once

// A date's lunar date in the words a Chinese almanac prints, from our own
// calendar table (DateCn): the year by its stem and branch, the month by its
// name and the day by its number.

#include <string>

#include "lunar/DateText.h"

namespace tockly {

struct LunarNames {
    std::string year;   // "丙午"
    std::string month;  // "正月" .. "十月", "冬月", "腊月"; a leap month "闰四月"
    std::string day;    // "初一" .. "初十", "十一" .. "二十", "廿一" .. "廿九", "三十"
};

// Throws ConversionError for a date outside 1901..2050 or no calendar date.
LunarNames GetLunarNames(const Date &date);

// "正月" .. "腊月" for 1..12, "闰四月" for a leap month; "初一" .. "三十" for 1..30.
std::string LunarMonthWord(int month, bool leap);
std::string LunarDayWord(int day);

}  // namespace tockly
