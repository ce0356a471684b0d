/*
 * Finds the first due second after a given one by asking FindTaskOccurrences for each grid row
 * over (after, until]. NextWakeMoment counts every row and searches no further than the next whole
 * minute. FirstReminderDue counts only rows whose kind shows the reminder popup and ignores the
 * failure flag.
 */
#include "scheduler/WakePlan.h"

#include <algorithm>
#include <cstdint>

#include "scheduler/TaskOccurrences.h"
#include "store/TaskKinds.h"

namespace tockly {

namespace {

struct FirstDue {
    std::optional<std::int64_t> second;
    bool unanswered{false};  // a row's due test failed within the interval
};

// The first second of (after, until] at which a row that `counts` comes due.
template <typename Counts>
FirstDue FindFirstDue(const UpcomingGrid &grid, std::int64_t after, std::int64_t until, Counts counts)
{
    FirstDue first;
    for (int number = 1; number <= grid.UpcomingCount(); ++number) {
        const UpcomingRow &row = grid.row(number);
        if (!counts(row))
            continue;
        // Once a second is found, later rows search only up to it. The interval therefore only
        // shrinks, and the last row that finds a moment holds the earliest one.
        const std::int64_t to = first.second.value_or(until);
        const TaskOccurrences occurrences = FindTaskOccurrences(row, DateTimeFromSeconds(after + 1), DateTimeFromSeconds(to));
        // A failing row's moments are not used, even when some were found before the failure.
        if (!occurrences.failure.empty()) {
            first.unanswered = true;
            continue;
        }
        if (!occurrences.moments.empty())
            first.second = SecondsFromDateTime(occurrences.moments.front());
    }
    return first;
}

}  // namespace

DateTime NextWakeMoment(const UpcomingGrid &grid, const DateTime &lastExamined)
{
    const std::int64_t last = SecondsFromDateTime(lastExamined);
    // Rounds down to the minute with a floored modulo, so negative seconds also round down, then
    // adds 60. For example, 125 gives 125 - 5 + 60 = 180, and -5 gives -5 - 55 + 60 = 0.
    const std::int64_t nextMinute = last - (last % 60 + 60) % 60 + 60;
    const FirstDue first = FindFirstDue(grid, last, nextMinute, [](const UpcomingRow &) { return true; });
    if (first.unanswered)
        return DateTimeFromSeconds(last + 1);
    return DateTimeFromSeconds(first.second.value_or(nextMinute));
}

std::optional<DateTime> FirstReminderDue(const UpcomingGrid &grid, const DateTime &after, const DateTime &until)
{
    const FirstDue first = FindFirstDue(grid, SecondsFromDateTime(after), SecondsFromDateTime(until),
        [](const UpcomingRow &row) {
            const std::optional<TaskKind> kind = KindFromStoredName(row[kKindColumn]);
            return kind && Describe(*kind).whenDue == DueAction::Reminder;
        });
    if (!first.second)
        return std::nullopt;
    return DateTimeFromSeconds(*first.second);
}

}  // namespace tockly
