/*
 * Converts between dates, times and their text forms, and between calendar dates and counts of
 * days or seconds since 1970-01-01. Readers trim blanks, split the body into digit fields with
 * readNumberParts, check ranges, and report failures through fail with the untrimmed text. Writers
 * fill a string with its separator and overwrite the digit slots with putDigits. The second-based
 * functions go through DaysFromCivil and CivilFromDays, so AddSeconds carries across day, month
 * and year ends.
 */
#include "lunar/DateText.h"

#include <array>

namespace tockly {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

[[noreturn]] void fail(std::string_view what, std::string_view text)
{
    throw ConversionError("'" + std::string(text) + "' is not a valid " + std::string(what));
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Splits text at sep into exactly N all-digit parts of 1..maxDigits[i] digits.
template <std::size_t N>
bool readNumberParts(std::string_view text, char sep, const std::array<int, N> &maxDigits, std::array<int, N> &out)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // The last part takes the rest of the text, so "2013-12-4-1" gives a last part "4-1",
        // which is too long and fails.
        const std::size_t end = (i + 1 == N) ? text.size() : text.find(sep, start);
        if (end == std::string_view::npos)
            return false;
        const std::string_view part = text.substr(start, end - start);
        // The digit limit also bounds each value, at most 9999 for four digits, so the sum below
        // cannot overflow.
        if (part.empty() || part.size() > static_cast<std::size_t>(maxDigits[i]))
            return false;
        int value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        out[i] = value;
        start = end + 1;
    }
    return true;
}

// Writes value as exactly `width` digits, zero-padded, at out.
void putDigits(char *out, int value, int width)
{
    // Fills from the right, so only the lowest `width` digits are written: 7 at width 2 gives
    // "07".
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // A month outside 1..12 gives 0, so IsValidDate then rejects every day.
    return (month == 2 && IsLeapYear(year)) ? 29 : kLengths[static_cast<std::size_t>(month - 1)];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Howard Hinnant's days_from_civil / civil_from_days.
std::int64_t DaysFromCivil(const Date &date)
{
    // Counts the year from March so a leap day falls last: 2024-02-10 is handled as year 2023.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Floor division, so negative years land in the era before.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    // Days before the month in a March-based year: April has mp 1, (153+2)/5 = 31.
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, so 1970-01-01 gives 0.
    return era * 146097 + doe - 719468;
}

Date CivilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return Date{year, month, day};
}

int DayOfWeek(const Date &date)
{
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    const std::int64_t days = DaysFromCivil(date);
    // Adding 7 keeps the remainder non-negative before 1970; 4 is Thursday's index. For -1
    // (1969-12-31): (-1 + 7 + 4) % 7 = 3, Wednesday, returned as 4.
    const std::int64_t index = ((days % 7) + 7 + 4) % 7;  // 0 = Sunday
    return static_cast<int>(index) + 1;
}

std::int64_t SecondsFromDateTime(const DateTime &moment)
{
    return DaysFromCivil(moment.date) * kSecondsPerDay + moment.time.hour * 3600 + moment.time.minute * 60
        + moment.time.second;
}

DateTime DateTimeFromSeconds(std::int64_t seconds)
{
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // Division truncates toward zero, so -1 second gives days 0 and rest -1; this turns it into
    // day -1 at 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const TimeOfDay time{static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
    return DateTime{CivilFromDays(days), time};
}

DateTime AddSeconds(const DateTime &moment, std::int64_t seconds)
{
    return DateTimeFromSeconds(SecondsFromDateTime(moment) + seconds);
}

std::string FormatDate(const Date &date)
{
    // The fill character leaves the separators at 4 and 7 in place.
    std::string text(10, '-');
    putDigits(text.data(), date.year, 4);
    putDigits(text.data() + 5, date.month, 2);
    putDigits(text.data() + 8, date.day, 2);
    return text;
}

std::string FormatTime(const TimeOfDay &time)
{
    std::string text(8, ':');
    putDigits(text.data(), time.hour, 2);
    putDigits(text.data() + 3, time.minute, 2);
    putDigits(text.data() + 6, time.second, 2);
    return text;
}

std::string FormatClockFace(const TimeOfDay &time)
{
    std::string text(5, ':');
    // Only minutes and seconds; the hour is dropped.
    putDigits(text.data(), time.minute, 2);
    putDigits(text.data() + 3, time.second, 2);
    return text;
}

std::string FormatDateTime(const DateTime &moment)
{
    return FormatDate(moment.date) + ' ' + FormatTime(moment.time);
}

Date ReadDate(std::string_view text)
{
    const std::string_view body = trimmed(text);
    std::array<int, 3> parts{};
    if (!readNumberParts<3>(body, '-', {4, 2, 2}, parts) || !IsValidDate(parts[0], parts[1], parts[2]))
        fail("date", text);
    return Date{parts[0], parts[1], parts[2]};
}

TimeOfDay ReadTime(std::string_view text)
{
    const std::string_view body = trimmed(text);
    std::array<int, 3> parts{};
    // Hour 24 and minute or second 60 fail here.
    if (!readNumberParts<3>(body, ':', {2, 2, 2}, parts) || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        fail("time", text);
    return TimeOfDay{parts[0], parts[1], parts[2]};
}

DateTime ReadDateTime(std::string_view text)
{
    const std::string_view body = trimmed(text);
    // Only the first blank splits; ReadTime trims its part, so "2013-1-1   8:0:0" still reads.
    const std::size_t blank = body.find(' ');
    if (blank == std::string_view::npos)
        fail("date and time", text);
    try {
        return DateTime{ReadDate(body.substr(0, blank)), ReadTime(body.substr(blank + 1))};
    } catch (const ConversionError &) {
        fail("date and time", text);
    }
}

}  // namespace tockly
