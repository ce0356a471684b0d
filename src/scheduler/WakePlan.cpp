#include "scheduler/WakePlan.h"

#include <algorithm>
#include <cstdint>

#include "scheduler/TaskOccurrences.h"

namespace tockly {

DateTime NextWakeMoment(const UpcomingGrid &grid, const DateTime &lastExamined)
{
    const std::int64_t last = SecondsFromDateTime(lastExamined);
    const std::int64_t nextMinute = last - (last % 60 + 60) % 60 + 60;
    const DateTime from = DateTimeFromSeconds(last + 1);
    std::int64_t wake = nextMinute;
    for (int number = 1; number <= grid.UpcomingCount(); ++number) {
        const TaskOccurrences occurrences = FindTaskOccurrences(grid.row(number), from, DateTimeFromSeconds(wake));
        if (!occurrences.failure.empty())
            return from;
        if (!occurrences.moments.empty())
            wake = std::min(wake, SecondsFromDateTime(occurrences.moments.front()));
    }
    return DateTimeFromSeconds(wake);
}

}  // namespace tockly
