/*
 * Maps the program's repeats to iCalendar RRULEs and back. One table, kRepeatRules, gives each
 * repeat its name, its frequency and the BY parts a rule may carry. GregorianRule writes from that
 * table, and RepeatOfGregorianRule reads against it, accepting only rules with interval 1, no
 * COUNT or UNTIL and no extra BY parts. Lunar rules are written and read on their own, and
 * AnchorDay picks the day a rule is written from.
 */
#include "calendar/RepeatRules.h"

#include <array>
#include <cstdint>

#include "store/TaskRow.h"

namespace tockly::calendar {

namespace {

// Which BY parts a Gregorian rule of each repeat carries, in the order
// BYMONTH, BYMONTHDAY, BYDAY.
struct RepeatRule {
    Repeat repeat;
    std::string_view name;
    icalrecurrencetype_frequency frequency;
    bool byMonth;
    bool byMonthDay;
    bool byDay;
};

// Rows stand in repeat-code order, because ruleOf indexes by the code minus one.
constexpr std::array<RepeatRule, 6> kRepeatRules{{
    {Repeat::Once, "ONCE", ICAL_NO_RECURRENCE, false, false, false},
    {Repeat::Hourly, "HOURLY", ICAL_HOURLY_RECURRENCE, false, false, false},
    {Repeat::Daily, "DAILY", ICAL_DAILY_RECURRENCE, false, false, false},
    {Repeat::Weekly, "WEEKLY", ICAL_WEEKLY_RECURRENCE, false, false, true},
    {Repeat::Monthly, "MONTHLY", ICAL_MONTHLY_RECURRENCE, false, true, false},
    {Repeat::Yearly, "YEARLY", ICAL_YEARLY_RECURRENCE, true, true, false},
}};

constexpr std::array<std::string_view, 7> kWeekdays{"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

const RepeatRule &ruleOf(Repeat repeat)
{
    return kRepeatRules[static_cast<std::size_t>(RepeatCode(repeat) - 1)];
}

// The number of values a BY array holds (it ends at ICAL_RECURRENCE_ARRAY_MAX).
template <std::size_t N> int count(const short (&values)[N])
{
    // Stops at the first ICAL_RECURRENCE_ARRAY_MAX or at the array's end, whichever comes first.
    int n = 0;
    while (n < static_cast<int>(N) && values[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

template <std::size_t N> bool none(const short (&values)[N])
{
    return count(values) == 0;
}

bool onlyFrequencyParts(const icalrecurrencetype &rule)
{
    return none(rule.by_second) && none(rule.by_minute) && none(rule.by_hour) && none(rule.by_year_day)
        && none(rule.by_week_no) && none(rule.by_set_pos);
}

bool plainRule(const icalrecurrencetype &rule)
{
    // Plain means every single period, with no COUNT or UNTIL and no second, minute, hour,
    // year-day, week-number or set-position parts.
    return rule.interval == 1 && rule.count == 0 && icaltime_is_null_time(rule.until) && onlyFrequencyParts(rule);
}

bool isChinese(const icalrecurrencetype &rule)
{
    return rule.rscale != nullptr && std::string_view(rule.rscale) == "CHINESE";
}

}  // namespace

std::string_view RepeatName(Repeat repeat)
{
    return ruleOf(repeat).name;
}

std::optional<Repeat> RepeatFromName(std::string_view name)
{
    for (const RepeatRule &rule : kRepeatRules) {
        if (rule.name == name)
            return rule.repeat;
    }
    return std::nullopt;
}

std::string GregorianRule(Repeat repeat, const Date &start)
{
    const RepeatRule &rule = ruleOf(repeat);
    if (rule.frequency == ICAL_NO_RECURRENCE)
        return {};
    // A weekly task starting on a Wednesday gives FREQ=WEEKLY;BYDAY=WE, and a yearly one on 29
    // February gives FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29.
    std::string text = "FREQ=" + std::string(rule.name);
    if (rule.byMonth)
        text += ";BYMONTH=" + std::to_string(start.month);
    if (rule.byMonthDay)
        text += ";BYMONTHDAY=" + std::to_string(start.day);
    // DayOfWeek counts Sunday as 1, so subtracting one indexes kWeekdays from SU.
    if (rule.byDay)
        text += ";BYDAY=" + std::string(kWeekdays[static_cast<std::size_t>(DayOfWeek(start) - 1)]);
    return text;
}

std::string ChineseRule(Repeat repeat, const Date &stored)
{
    const std::string day = ";BYMONTHDAY=" + std::to_string(stored.day);
    // A monthly lunar task on day 15 gives RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=15, with no
    // month written.
    if (repeat == Repeat::Monthly)
        return "RSCALE=CHINESE;FREQ=MONTHLY" + day;
    if (repeat == Repeat::Yearly) {
        const std::string month = std::to_string(stored.month);
        return "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=" + month + "," + month + "L" + day;
    }
    return {};
}

std::optional<Repeat> RepeatOfGregorianRule(const icalrecurrencetype &rule, const Date &start)
{
    if (isChinese(rule) || !plainRule(rule))
        return std::nullopt;
    for (const RepeatRule &known : kRepeatRules) {
        // Only the row of the rule's own frequency is tried, and the Once row is never matched.
        if (known.frequency != rule.freq || known.frequency == ICAL_NO_RECURRENCE)
            continue;
        // Each BY part must be absent or name just the start's own value, and
        // no other BY part may narrow the rule.
        const auto only = [](const auto &values, bool allowed, int expected) {
            const int n = count(values);
            // FREQ=WEEKLY;BYDAY=WE from a Wednesday start returns Weekly, and so does FREQ=WEEKLY
            // alone. FREQ=DAILY;BYDAY=MO fails because the daily row allows no BYDAY, and an
            // ordinal such as 2WE is encoded with its position and so does not equal the plain
            // weekday number.
            return n == 0 || (allowed && n == 1 && values[0] == expected);
        };
        // A weekday without a position is encoded as its number, Sunday 1.
        if (only(rule.by_month, known.byMonth, start.month) && only(rule.by_month_day, known.byMonthDay, start.day)
            && only(rule.by_day, known.byDay, DayOfWeek(start)))
            return known.repeat;
    }
    return std::nullopt;
}

std::optional<Repeat> RepeatOfChineseRule(const icalrecurrencetype &rule, Date &monthDay)
{
    if (!isChinese(rule) || !plainRule(rule) || !none(rule.by_day) || count(rule.by_month_day) != 1)
        return std::nullopt;
    // Lunar days run from 1 to 30; any other value is refused.
    const int day = rule.by_month_day[0];
    if (day < 1 || day > 30)
        return std::nullopt;
    if (rule.freq == ICAL_MONTHLY_RECURRENCE && none(rule.by_month)) {
        // The year passed in is kept, and month 0 marks a monthly task.
        monthDay = {monthDay.year, 0, day};
        return Repeat::Monthly;
    }
    if (rule.freq != ICAL_YEARLY_RECURRENCE)
        return std::nullopt;
    // One month with its leap month, as the program rings in both: a month
    // alone would not ring in its leap month, a leap month alone only in the
    // years that have it.
    if (count(rule.by_month) != 2)
        return std::nullopt;
    // The two entries must name the same month, one plain and one leap, in either order.
    const int month = icalrecurrencetype_month_month(rule.by_month[0]);
    if (icalrecurrencetype_month_month(rule.by_month[1]) != month
        || icalrecurrencetype_month_is_leap(rule.by_month[0]) == icalrecurrencetype_month_is_leap(rule.by_month[1]))
        return std::nullopt;
    if (month < 1 || month > 12)
        return std::nullopt;
    monthDay = {monthDay.year, month, day};
    return Repeat::Yearly;
}

Date AnchorDay(Repeat repeat, const Date &stored, const Date &today)
{
    // A stored date already before today is the anchor itself; `before` is the day before today.
    if (stored < today)
        return stored;
    const std::int64_t before = DaysFromCivil(today) - 1;
    switch (repeat) {
    case Repeat::Once:
        return stored;
    case Repeat::Hourly:
    case Repeat::Daily:
        return CivilFromDays(before);
    case Repeat::Weekly: {
        // weeks is the gap rounded up to whole weeks, giving the last same weekday on or before
        // yesterday. If the stored date is 10 days after today, it is 11 after yesterday, so weeks
        // = 17 / 7 = 2 and the anchor falls 4 days before today.
        const std::int64_t weeks = (DaysFromCivil(stored) - before + 6) / 7;
        return CivilFromDays(DaysFromCivil(stored) - 7 * weeks);
    }
    case Repeat::Monthly:
    case Repeat::Yearly: {
        // Back month by month (year by year) to one that has the day.
        Date day{today.year, repeat == Repeat::Yearly ? stored.month : today.month, stored.day};
        // Monthly on the 31st with today the 15th of March: the 31st of March is after yesterday
        // and 31 February does not exist, so 31 January is returned. Yearly on 29 February steps
        // back whole years until a leap year.
        while (!IsValidDate(day.year, day.month, day.day) || DaysFromCivil(day) > before) {
            if (repeat == Repeat::Yearly || day.month == 1) {
                --day.year;
                day.month = repeat == Repeat::Yearly ? stored.month : 12;
            } else {
                --day.month;
            }
        }
        return day;
    }
    }
    // Reached only for a repeat value outside the switch's cases.
    return stored;
}

}  // namespace tockly::calendar
