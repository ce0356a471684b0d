#pragma once

// Gregorian to Chinese lunar conversion over the built-in table of 1901..2050.

#include <array>
#include <cstdint>
#include <string>

#include "lunar/DateText.h"

namespace tockly {

// One row of 4 bytes per Gregorian year from 1901 to 2050.
extern const std::array<std::uint8_t, 600> LunarInfo;

// 1..366, the day of the Gregorian year (1 January is 1). Every operation here
// throws ConversionError for a Date that is no calendar date (2013-02-30).
int GetDayOfYear(const Date &date);

// month * 100 + day, negative for a leap month, 0 outside 1901..2050.
int GetLunarMonthDay(const Date &date);

// "1".."12" and "1".."30"; throw ConversionError for a date outside 1901..2050.
std::string GetLunarMonthName(const Date &date);
std::string GetLunarDayName(const Date &date);

// "yyyy-mm-dd" of the Gregorian year, the lunar month and the lunar day.
// Throws ConversionError naming the composed text when that text is no
// calendar date ("2013-2-29"), and for a date outside 1901..2050.
std::string GetLunarDateStr(const Date &date);

}  // namespace tockly
