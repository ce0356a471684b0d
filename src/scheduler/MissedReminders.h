#pragma once

// What came due while nobody looked: the program was closed, the machine slept
// or the clock jumped forward past more than the scan catches up on. The
// caller keeps the last second the scan examined and asks, for the seconds
// after it up to now, which active tasks came due; reminders are then shown
// late, programs and shutdowns only listed (a late shutdown is the opposite of
// what its user wanted).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lunar/DateText.h"
#include "store/Task.h"
#include "store/UpcomingGrid.h"

namespace tockly {

// One task that came due in the gap, at its latest moment there.
struct MissedReminder {
    DateTime moment;  // the latest second of the gap at which it came due
    int times{1};     // how often it came due in the gap (hourly tasks: many)
    Task task;
    bool replayable{false};  // the kind is shown late; else (programs, shutdowns) listed, never acted on
    friend bool operator==(const MissedReminder &, const MissedReminder &) = default;
};

// A row whose texts do not convert; it is left out of the list.
struct MissedFailure {
    std::string id;
    std::string message;
};

struct MissedReminders {
    std::vector<MissedReminder> reminders;  // newest moment first; grid order within a second
    std::vector<MissedFailure> failures;    // in grid order
};

// How far back the gap reaches at most: a week of stale reminders is already
// more than anyone wants to see.
inline constexpr std::int64_t kMissedGapSeconds = 7 * 24 * 3600;

// The tasks of the grid's rows 1..UpcomingCount that came due in the seconds
// after lastExamined up to and including now, but no earlier than the last
// kMissedGapSeconds before now. Nothing without a last examined second, or
// when now is not after it. A one-time task due at or before lastExamined has
// had its second examined already (shown, and perhaps closed without "完成"):
// it is not missed. A program task without a path would have done nothing and
// is not listed. `now` is included: pass the last second the scan does not
// examine itself (the one before its first tick at start; after a jump, the
// one before the first second it catches up on), or a task due in that second
// is both shown by the scan and listed here.
MissedReminders FindMissedReminders(
    const UpcomingGrid &grid, const std::optional<DateTime> &lastExamined, const DateTime &now);

}  // namespace tockly
