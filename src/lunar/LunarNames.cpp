#include "lunar/LunarNames.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "lunar/DateCn.h"

namespace tockly {

namespace {

constexpr std::array<std::string_view, 10> kStems{"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr std::array<std::string_view, 12> kBranches{"子", "丑", "寅", "卯", "辰", "巳",
                                                     "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<std::string_view, 12> kMonths{"正月", "二月", "三月", "四月", "五月", "六月",
                                                   "七月", "八月", "九月", "十月", "冬月", "腊月"};
constexpr std::array<std::string_view, 11> kDigits{"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
// The tens of days 1..30 by day / 10, the round tens by name.
constexpr std::array<std::string_view, 3> kTens{"初", "十", "廿"};
constexpr std::array<std::string_view, 4> kRoundTens{"", "初十", "二十", "三十"};

// The year 4 was 甲子, the first of the sixty.
std::string yearName(int lunarYear)
{
    const int cycle = ((lunarYear - 4) % 60 + 60) % 60;
    return std::string(kStems[static_cast<std::size_t>(cycle % 10)])
           + std::string(kBranches[static_cast<std::size_t>(cycle % 12)]);
}

}  // namespace

std::string LunarDayWord(int day)
{
    if (day % 10 == 0)
        return std::string(kRoundTens[static_cast<std::size_t>(day / 10)]);
    return std::string(kTens[static_cast<std::size_t>(day / 10)]) + std::string(kDigits[static_cast<std::size_t>(day % 10)]);
}

std::string LunarMonthWord(int month, bool leap)
{
    return (leap ? "闰" : "") + std::string(kMonths[static_cast<std::size_t>(month - 1)]);
}

LunarNames GetLunarNames(const Date &date)
{
    const int code = GetLunarMonthDay(date);
    if (code == 0)
        throw ConversionError("'" + FormatDate(date) + "' has no lunar date (only 1901..2050 have one)");
    const int month = std::abs(code) / 100;
    const int day = std::abs(code) % 100;
    // A lunar month later than the Gregorian one is the last one or two of
    // the lunar year before, which has not ended yet in January or February.
    const int lunarYear = month > date.month ? date.year - 1 : date.year;
    return {yearName(lunarYear), LunarMonthWord(month, code < 0), LunarDayWord(day)};
}

}  // namespace tockly
