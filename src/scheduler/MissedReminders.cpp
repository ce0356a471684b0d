#include "scheduler/MissedReminders.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "scheduler/TaskActions.h"
#include "scheduler/TaskOccurrences.h"
#include "store/TaskKinds.h"

namespace tockly {

namespace {

// Whether a row that came due is shown late; nothing when it would have done
// nothing on time either (a program without a path) or never comes due.
std::optional<bool> replayable(const UpcomingRow &row)
{
    // Any other kind never comes due.
    const std::optional<TaskKind> kind = KindFromStoredName(row[kKindColumn]);
    if (!kind || (Describe(*kind).whenDue == DueAction::Program && !OpensProgram(row)))
        return std::nullopt;
    return Describe(*kind).shownLate;
}

MissedReminder missedReminder(const Task &task, const TaskOccurrences &found, bool replay)
{
    return MissedReminder{found.moments.back(), static_cast<int>(found.moments.size()), task, replay};
}

}  // namespace

MissedReminders FindMissedReminders(
    const UpcomingGrid &grid, const std::optional<DateTime> &lastExamined, const DateTime &now)
{
    MissedReminders missed;
    if (!lastExamined)
        return missed;
    const std::int64_t current = SecondsFromDateTime(now);
    const std::int64_t first = std::max(SecondsFromDateTime(*lastExamined) + 1, current - kMissedGapSeconds + 1);
    if (first > current)
        return missed;
    const DateTime from = DateTimeFromSeconds(first);
    for (int number = 1; number <= grid.UpcomingCount(); ++number) {
        const UpcomingRow &row = grid.row(number);
        const std::optional<bool> replay = replayable(row);
        if (!replay)
            continue;
        const TaskOccurrences found = FindTaskOccurrences(row, from, now);
        if (!found.failure.empty())
            missed.failures.push_back({row[kIdColumn], found.failure});
        if (!found.moments.empty())
            missed.reminders.push_back(missedReminder(grid.task(number), found, *replay));
    }
    std::ranges::stable_sort(missed.reminders, std::ranges::greater{}, &MissedReminder::moment);
    return missed;
}

}  // namespace tockly
