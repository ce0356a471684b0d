#pragma once

// The one pair of date and time text forms used everywhere: short date
// "yyyy-mm-dd" and long time "hh:nn:ss" (24-hour, zero-padded). Every writer
// and reader of task dates and times goes through this unit.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tockly {

struct Date {
    int year{1900};
    int month{1};
    int day{1};
    friend bool operator==(const Date &, const Date &) = default;
    friend auto operator<=>(const Date &, const Date &) = default;
};

struct TimeOfDay {
    int hour{0};
    int minute{0};
    int second{0};
    friend bool operator==(const TimeOfDay &, const TimeOfDay &) = default;
    friend auto operator<=>(const TimeOfDay &, const TimeOfDay &) = default;
};

struct DateTime {
    Date date;
    TimeOfDay time;
    friend bool operator==(const DateTime &, const DateTime &) = default;
    friend auto operator<=>(const DateTime &, const DateTime &) = default;
};

// A text that does not read as a date or time; the message names the text.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// 1 for Sunday up to 7 for Saturday.
int DayOfWeek(const Date &date);

// Days since 1970-01-01 and back; valid for every date of years 1..9999.
std::int64_t DaysFromCivil(const Date &date);
Date CivilFromDays(std::int64_t days);

// Seconds since 1970-01-01 00:00:00 of the same (local) calendar, and back.
std::int64_t SecondsFromDateTime(const DateTime &moment);
DateTime DateTimeFromSeconds(std::int64_t seconds);
DateTime AddSeconds(const DateTime &moment, std::int64_t seconds);

std::string FormatDate(const Date &date);          // "2011-11-03"
std::string FormatTime(const TimeOfDay &time);     // "08:05:09"
std::string FormatClockFace(const TimeOfDay &time);  // "05:09"
std::string FormatDateTime(const DateTime &moment);  // "2011-11-03 08:05:09"

// Strict readers. A date text is year "-" month "-" day with 1-4 digit year and
// 1-2 digit month and day ("2013-12-4" reads); a time text is hour ":" minute
// ":" second with 1-2 digits each; a date-and-time text is a date text, one
// blank, a time text. Surrounding blanks are allowed. Anything else, or an
// impossible date or time ("2013-2-29", "24:00:00"), throws ConversionError.
Date ReadDate(std::string_view text);
TimeOfDay ReadTime(std::string_view text);
DateTime ReadDateTime(std::string_view text);

}  // namespace tockly
