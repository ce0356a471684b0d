#pragma once

// The moments at which the task of one upcoming-grid row comes due within an
// interval: exactly the seconds at which IsTaskDue holds for the row, found day
// by day (hour by hour for hourly tasks) instead of second by second.

#include <string>
#include <vector>

#include "lunar/DateText.h"
#include "store/UpcomingGrid.h"

namespace tockly {

struct TaskOccurrences {
    std::vector<DateTime> moments;  // ascending
    // A conversion failure the due test meets in the interval, empty when it
    // meets none at any second. A second at which the due test fails rather
    // than answers is never among the moments: the scan acts on nothing there.
    std::string failure;
};

// The seconds of [from, to], both included, at which the row comes due. Empty
// when to is before from.
TaskOccurrences FindTaskOccurrences(const UpcomingRow &row, const DateTime &from, const DateTime &to);

}  // namespace tockly
