/*
 * Lists, for a span of civil days, which days a lunar-dated task falls due on. The constructor
 * converts each day of the span once to its lunar date text and parsed lunar date, and DueDays
 * then matches a task's stored lunar date against those days according to its repeat.
 */
#include "calendar/LunarDays.h"

#include <array>
#include <cstdint>

#include "lunar/DateCn.h"

namespace tockly::calendar {

namespace {

using Match = bool (*)(const Date &lunar, const Date &stored);

struct LunarRule {
    Repeat repeat;
    Match match;
};

constexpr std::array<LunarRule, 3> kLunarRules{{
    {Repeat::Weekly, [](const Date &lunar, const Date &stored) { return DayOfWeek(lunar) == DayOfWeek(stored); }},
    {Repeat::Monthly, [](const Date &lunar, const Date &stored) { return lunar.day == stored.day; }},
    {Repeat::Yearly,
        [](const Date &lunar, const Date &stored) { return lunar.month == stored.month && lunar.day == stored.day; }},
}};

}  // namespace

LunarDays::LunarDays(const Date &first, int count) : m_first{first}
{
    // Days run from `first` for `count` days, each converted to a lunar date once so that every
    // DueDays call reuses them.
    m_days.reserve(static_cast<std::size_t>(count));
    const std::int64_t start = DaysFromCivil(first);
    for (int offset = 0; offset < count; ++offset) {
        Day &day = m_days.emplace_back();
        day.date = CivilFromDays(start + offset);
        try {
            day.lunarText = GetLunarDateStr(day.date);
            day.lunar = ReadDate(day.lunarText);
        } catch (const ConversionError &) {
            // No lunar date text today: no lunar task can come due.
        }
    }
}

std::vector<Date> LunarDays::DueDays(Repeat repeat, std::string_view storedDate) const
{
    std::vector<Date> due;
    // A one-off task matches on the lunar date text exactly as it was stored.
    if (repeat == Repeat::Once) {
        for (const Day &day : m_days) {
            if (day.lunar && day.lunarText == storedDate)
                due.push_back(day.date);
        }
        return due;
    }
    // A repeat with no entry in kLunarRules yields no days; the stored date is parsed only when an
    // entry matches.
    for (const LunarRule &rule : kLunarRules) {
        if (rule.repeat != repeat)
            continue;
        const Date stored = ReadDate(storedDate);
        for (const Day &day : m_days) {
            if (day.lunar && rule.match(*day.lunar, stored))
                due.push_back(day.date);
        }
    }
    return due;
}

}  // namespace tockly::calendar
