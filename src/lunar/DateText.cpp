#include "lunar/DateText.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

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

// Splits text at sep into exactly `count` all-digit parts of 1..maxDigits[i] digits.
bool readNumberParts(std::string_view text, char sep, const std::vector<int> &maxDigits, std::vector<int> &out)
{
    out.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < maxDigits.size(); ++i) {
        const std::size_t end = (i + 1 == maxDigits.size()) ? text.size() : text.find(sep, start);
        if (end == std::string_view::npos)
            return false;
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || part.size() > static_cast<std::size_t>(maxDigits[i]))
            return false;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return false;
        }
        int value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        out.push_back(value);
        start = end + 1;
    }
    return true;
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
    return (month == 2 && IsLeapYear(year)) ? 29 : kLengths[static_cast<std::size_t>(month - 1)];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Howard Hinnant's days_from_civil / civil_from_days.
std::int64_t DaysFromCivil(const Date &date)
{
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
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
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::string FormatTime(const TimeOfDay &time)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return buffer;
}

std::string FormatClockFace(const TimeOfDay &time)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", time.minute, time.second);
    return buffer;
}

std::string FormatDateTime(const DateTime &moment)
{
    return FormatDate(moment.date) + ' ' + FormatTime(moment.time);
}

Date ReadDate(std::string_view text)
{
    const std::string_view body = trimmed(text);
    std::vector<int> parts;
    if (!readNumberParts(body, '-', {4, 2, 2}, parts) || !IsValidDate(parts[0], parts[1], parts[2]))
        fail("date", text);
    return Date{parts[0], parts[1], parts[2]};
}

TimeOfDay ReadTime(std::string_view text)
{
    const std::string_view body = trimmed(text);
    std::vector<int> parts;
    if (!readNumberParts(body, ':', {2, 2, 2}, parts) || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        fail("time", text);
    return TimeOfDay{parts[0], parts[1], parts[2]};
}

DateTime ReadDateTime(std::string_view text)
{
    const std::string_view body = trimmed(text);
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
