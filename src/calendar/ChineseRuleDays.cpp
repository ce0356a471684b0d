/*
 * Expands a YEARLY or MONTHLY recurrence rule over the Chinese lunar calendar into Gregorian
 * dates. Days are walked one at a time from the start; each is turned into its lunar month and day
 * through GetLunarMonthDay, and ChineseMatcher decides from BYMONTH (leap months included),
 * BYMONTHDAY and SKIP whether the rule falls on it. INTERVAL is kept by counting lunar periods,
 * COUNT and UNTIL end the walk, and it also stops at the first day the lunar table does not cover.
 */
#include "calendar/ChineseRuleDays.h"

#include <algorithm>
#include <cstdlib>

#include "lunar/DateCn.h"

namespace tockly::calendar {

namespace {

// The years of the LunarInfo table; leapMonthOf gives 0 outside them.
constexpr int kFirstTableYear = 1901;
constexpr int kLastTableYear = 2050;

struct LunarDay {
    int month{0};  // 1..12, 0 outside the table
    int day{0};
    bool leap{false};
};

// The month and day come packed as month times 100 plus day, negative for a leap month: -415 is
// day 15 of leap month 4.
LunarDay lunarOf(const Date &date)
{
    const int packed = GetLunarMonthDay(date);
    return {std::abs(packed) / 100, std::abs(packed) % 100, packed < 0};
}

// The leap month of the lunar year that `date` (with lunar month `month`) belongs to; 0 for none.
int leapMonthOf(const Date &date, int month)
{
    // A Gregorian January or February still in lunar month 11 or 12 belongs to the previous lunar
    // year.
    const int year = date.month <= 2 && month >= 11 ? date.year - 1 : date.year;
    if (year < kFirstTableYear || year > kLastTableYear)
        return 0;
    // LunarInfo holds four entries per year; the last of the year's four is read as its leap
    // month.
    return LunarInfo[static_cast<std::size_t>(4 * (year - kFirstTableYear) + 3)];
}

// libical ends a BY-array at ICAL_RECURRENCE_ARRAY_MAX; the values before it are returned, at most
// N.
template <std::size_t N> std::vector<short> valuesOf(const short (&values)[N])
{
    std::vector<short> found;
    for (std::size_t i = 0; i < N && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        found.push_back(values[i]);
    return found;
}

class ChineseMatcher final {
public:
    // Without BYMONTH the start's month and leap flag are wanted, without BYMONTHDAY the start's
    // day; only a YEARLY rule looks at the month.
    ChineseMatcher(const icalrecurrencetype &rule, const LunarDay &first)
        : m_yearly{rule.freq == ICAL_YEARLY_RECURRENCE}, m_skip{rule.skip}
    {
        for (const short month : valuesOf(rule.by_month))
            m_months.push_back({icalrecurrencetype_month_month(month), 0, icalrecurrencetype_month_is_leap(month) != 0});
        if (m_months.empty())
            m_months.push_back({first.month, 0, first.leap});
        for (const short day : valuesOf(rule.by_month_day))
            m_days.push_back(day);
        if (m_days.empty())
            m_days.push_back(static_cast<short>(first.day));
    }

    // Whether the rule falls on `today`, whose month has `length` days.
    bool falls(const Date &date, const LunarDay &today, int length, const LunarDay &yesterday, int yesterdayLength) const
    {
        if (monthWanted(date, today) && dayWanted(today.day, length))
            return true;
        // FORWARD: a day the month before lacked comes on the 1st.
        if (m_skip == ICAL_SKIP_FORWARD && today.day == 1 && yesterday.month != 0) {
            // On a 1st, yesterday's wanted month counts when some wanted day exceeds its length:
            // day 30 after a 29-day month falls today. Negative days never exceed it, and on the
            // walk's first day yesterday is empty.
            const Date before = CivilFromDays(DaysFromCivil(date) - 1);
            if (monthWanted(before, yesterday)
                && std::ranges::any_of(m_days, [&](short day) { return day > yesterdayLength; }))
                return true;
        }
        return false;
    }

private:
    bool monthWanted(const Date &date, const LunarDay &today) const
    {
        if (!m_yearly)
            return true;
        // For a wanted leap month the year lacks, such as 6L in a year whose leap month is not 6:
        // BACKWARD takes plain month 6, FORWARD month 7, and month 12 wraps to 1.
        const int leap = leapMonthOf(date, today.month);
        return std::ranges::any_of(m_months, [&](const LunarDay &wanted) {
            if (wanted.month == today.month && wanted.leap == today.leap)
                return true;
            // A leap month this year lacks: its month (BACKWARD) or the next (FORWARD).
            if (!wanted.leap || leap == wanted.month || today.leap)
                return false;
            return (m_skip == ICAL_SKIP_BACKWARD && today.month == wanted.month)
                || (m_skip == ICAL_SKIP_FORWARD && today.month == wanted.month % 12 + 1);
        });
    }

    bool dayWanted(int day, int length) const
    {
        return std::ranges::any_of(m_days, [&](short wanted) {
            // Negative days count from the end: -1 in a 29-day month is 29.
            const int inMonth = wanted < 0 ? length + 1 + wanted : wanted;
            if (inMonth == day)
                return true;
            // BACKWARD: a day the month lacks comes on its last.
            return m_skip == ICAL_SKIP_BACKWARD && day == length && inMonth > length;
        });
    }

    bool m_yearly;
    icalrecurrencetype_skip m_skip;
    std::vector<LunarDay> m_months;
    std::vector<short> m_days;
};

}  // namespace

std::vector<Date> ChineseRuleDays(const icalrecurrencetype &rule, const Date &start, const Date &last)
{
    std::vector<Date> days;
    if (rule.freq != ICAL_YEARLY_RECURRENCE && rule.freq != ICAL_MONTHLY_RECURRENCE)
        return days;
    const LunarDay first = lunarOf(start);
    if (first.month == 0)
        return days;
    const ChineseMatcher matcher{rule, first};
    // INTERVAL 0 counts as 1; COUNT 0 or less sets no limit.
    const int interval = std::max<int>(rule.interval, 1);
    const bool counted = rule.count > 0;
    Date until = last;
    if (!icaltime_is_null_time(rule.until))
        until = std::min(until, Date{rule.until.year, rule.until.month, rule.until.day});
    // Periods (lunar years or months) since the start's, for INTERVAL.
    int periods = 0;
    LunarDay yesterday{};
    int yesterdayLength = 0;
    const std::int64_t end = DaysFromCivil(until);
    for (std::int64_t number = DaysFromCivil(start); number <= end; ++number) {
        const Date date = CivilFromDays(number);
        const LunarDay today = lunarOf(date);
        if (today.month == 0)
            break;
        // A period begins on each lunar 1st for MONTHLY and on the 1st of plain month 1 for
        // YEARLY; the start day begins none, so the start's period is 0.
        if (today.day == 1 && number != DaysFromCivil(start)
            && (rule.freq == ICAL_MONTHLY_RECURRENCE || (today.month == 1 && !today.leap)))
            ++periods;
        // The month's length: the day before the next month's 1st.
        int length = 29;
        // Looks for the next 1st 29 and 30 days past this month's 1st: from day 1, a 1st 29 days
        // on gives length 29. If neither is a 1st, as past the table, 29 stays.
        for (int ahead = 29 - today.day + 1; ahead <= 30 - today.day + 1; ++ahead) {
            if (lunarOf(CivilFromDays(number + ahead)).day == 1) {
                length = today.day + ahead - 1;
                break;
            }
        }
        const bool isStart = number == DaysFromCivil(start);
        // The start day is always included and counts toward COUNT, whether or not the rule falls
        // on it.
        if (isStart || (periods % interval == 0 && matcher.falls(date, today, length, yesterday, yesterdayLength))) {
            days.push_back(date);
            if (counted && static_cast<int>(days.size()) >= rule.count)
                break;
        }
        yesterday = today;
        yesterdayLength = length;
    }
    return days;
}

}  // namespace tockly::calendar
