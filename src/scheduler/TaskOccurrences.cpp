#include "scheduler/TaskOccurrences.h"

#include <algorithm>
#include <cstdint>

#include "store/IntegerText.h"
#include "store/TaskKinds.h"
#include "scheduler/Recurrence.h"

namespace tockly {

namespace {

constexpr int kHourlyCode = 2;

// The only times of day at which the rule of the row can hold: every rule but
// the hourly one compares the moment's whole time text with the stored one,
// so only the second that the clock writes as that text can match, and none
// when the stored text is not written as the clock writes it ("8:00:00"). The
// hourly rule matches the minute and second in every hour. The due test,
// asked at these seconds alone, then decides everything else: date, weekday,
// lunar text, kind.
std::vector<TimeOfDay> candidateTimes(const UpcomingRow &row)
{
    const std::string &codeText = row[kRepeatColumn];
    if (codeText.empty())
        return {};
    const int code = ReadInteger<int>(codeText);
    if (code < 1 || code > 6)
        return {};
    const std::string &storedTime = row[kTimeColumn];
    if (code == kHourlyCode) {
        const TimeOfDay time = ReadTime(storedTime);
        std::vector<TimeOfDay> hours;
        hours.reserve(24);
        for (int hour = 0; hour < 24; ++hour)
            hours.push_back({hour, time.minute, time.second});
        return hours;
    }
    try {
        const TimeOfDay time = ReadTime(storedTime);
        if (FormatTime(time) == storedTime)
            return {time};
    } catch (const ConversionError &) {
        // No second's time text equals it; the daily rules never read it.
    }
    return {};
}

}  // namespace

TaskOccurrences FindTaskOccurrences(const UpcomingRow &row, const DateTime &from, const DateTime &to)
{
    TaskOccurrences found;
    if (to < from)
        return found;
    if (row.rings) {
        if (!KindFromStoredName(row[kKindColumn]))
            return found;
        const auto first = std::ranges::lower_bound(*row.rings, from, {}, &RingMoment::moment);
        const auto last = std::ranges::upper_bound(*row.rings, to, {}, &RingMoment::moment);
        for (auto ring = first; ring < last; ++ring)
            found.moments.push_back(ring->moment);
        return found;
    }
    std::vector<TimeOfDay> times;
    try {
        // A code that is no number or an unreadable hourly time fails the due
        // test at every second, with this same message.
        times = candidateTimes(row);
    } catch (const ConversionError &error) {
        found.failure = error.what();
        return found;
    }
    const auto ask = [&](const DateTime &moment) {
        try {
            return IsTaskDue(row, moment);
        } catch (const ConversionError &error) {
            if (found.failure.empty())
                found.failure = error.what();
            return false;
        }
    };
    const std::int64_t lastDay = DaysFromCivil(to.date);
    for (std::int64_t day = DaysFromCivil(from.date); day <= lastDay; ++day) {
        const Date date = CivilFromDays(day);
        for (const TimeOfDay &time : times) {
            const DateTime moment{date, time};
            if (from <= moment && moment <= to && ask(moment))
                found.moments.push_back(moment);
        }
        // The other failures last the whole day (an unreadable date, a day
        // without a lunar text): its first second in the interval meets them
        // even when the task's own second lies outside it.
        if (found.failure.empty())
            ask(std::max(from, DateTime{date, {}}));
    }
    return found;
}

}  // namespace tockly
