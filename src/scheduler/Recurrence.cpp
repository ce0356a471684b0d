#include "scheduler/Recurrence.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "store/IntegerText.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"

namespace tockly {

namespace {

using Rule = bool (*)(const UpcomingRow &, DueMoment &);

bool sameTime(const UpcomingRow &row, const DueMoment &moment)
{
    return moment.timeText() == row[kTimeColumn];
}

// Equal clock-face texts "nn:ss" are equal minutes and seconds.
bool sameClockFace(const UpcomingRow &row, DueMoment &moment)
{
    const TimeOfDay stored = ReadTime(row[kTimeColumn]);
    return stored.minute == moment.moment().time.minute && stored.second == moment.moment().time.second;
}

Date storedDate(const UpcomingRow &row)
{
    return ReadDate(row[kDateColumn]);
}

// By repetition code 1..6; each rule tests its conditions in this order and
// the first that fails decides, also when a later one could not be read.
constexpr std::array<Rule, 6> kGregorianRules{
    // once
    [](const UpcomingRow &row, DueMoment &moment) {
        return sameTime(row, moment) && moment.dateText() == row[kDateColumn];
    },
    // hourly
    sameClockFace,
    // daily
    [](const UpcomingRow &row, DueMoment &moment) { return sameTime(row, moment); },
    // weekly
    [](const UpcomingRow &row, DueMoment &moment) {
        return DayOfWeek(storedDate(row)) == moment.weekday() && sameTime(row, moment);
    },
    // monthly
    [](const UpcomingRow &row, DueMoment &moment) {
        return storedDate(row).day == moment.moment().date.day && sameTime(row, moment);
    },
    // yearly
    [](const UpcomingRow &row, DueMoment &moment) {
        const Date stored = storedDate(row);
        return stored.month == moment.moment().date.month && stored.day == moment.moment().date.day
            && sameTime(row, moment);
    },
};

// Lunar dates compare today's lunar date text with the stored date text; a
// leap month carries the number of its month.
constexpr std::array<Rule, 6> kLunarRules{
    // once: today's lunar text is formed only in the second of the task's time
    [](const UpcomingRow &row, DueMoment &moment) {
        return sameTime(row, moment) && moment.lunarText() == row[kDateColumn];
    },
    kGregorianRules[1],
    kGregorianRules[2],
    // weekly: weekdays of both texts read as calendar dates
    [](const UpcomingRow &row, DueMoment &moment) {
        const int today = DayOfWeek(moment.lunarDate());
        return today == DayOfWeek(storedDate(row)) && sameTime(row, moment);
    },
    // monthly
    [](const UpcomingRow &row, DueMoment &moment) {
        const int today = moment.lunarDate().day;
        return today == storedDate(row).day && sameTime(row, moment);
    },
    // yearly
    [](const UpcomingRow &row, DueMoment &moment) {
        const Date today = moment.lunarDate();
        const Date stored = storedDate(row);
        return today.month == stored.month && today.day == stored.day && sameTime(row, moment);
    },
};

// A kind comes due under the repeats it allows (countdowns: once and daily
// only); any other stored kind never.
bool kindCanComeDue(std::string_view storedKind, Repeat repeat)
{
    const std::optional<TaskKind> kind = KindFromStoredName(storedKind);
    return kind && AllowsRepeat(*kind, repeat);
}

}  // namespace

bool IsTaskDue(const UpcomingRow &row, DueMoment &moment)
{
    if (row.rings)
        return std::ranges::binary_search(*row.rings, moment.moment(), {}, &RingMoment::moment)
            && KindFromStoredName(row[kKindColumn]).has_value();
    const std::string &codeText = row[kRepeatColumn];
    if (codeText.empty())
        return false;
    const std::optional<Repeat> repeat = RepeatFromCode(ReadInteger<int>(codeText));
    if (!repeat)
        return false;
    const auto &rules = CalendarFromText(row[kDateKindColumn]) == CalendarKind::Gregorian ? kGregorianRules : kLunarRules;
    if (!rules[static_cast<std::size_t>(RepeatCode(*repeat) - 1)](row, moment))
        return false;
    return kindCanComeDue(row[kKindColumn], *repeat);
}

bool IsTaskDue(const UpcomingRow &row, const DateTime &moment)
{
    DueMoment due{moment};
    return IsTaskDue(row, due);
}

}  // namespace tockly
