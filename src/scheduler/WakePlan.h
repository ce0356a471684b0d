#pragma once

// When a window nobody sees next needs its scan: instead of a tick every
// second, one wake at the first second after the last examined one at which a
// row of the upcoming grid comes due. Every second in between is still
// examined by that wake's tick; none of them holds anything due.
// And what comes due in the next seconds, so that its popup can be made
// ready before its second.

#include <optional>

#include "lunar/DateText.h"
#include "store/UpcomingGrid.h"

namespace tockly {

// The first second after `lastExamined` at which a row comes due, at the
// latest the next whole minute: the hourly chime falls on one, the last
// examined second is kept once a minute, and a time zone changed without
// notice is noticed within it. A row the due test cannot answer for within
// that minute gives the next second, at which the scan reports it.
DateTime NextWakeMoment(const UpcomingGrid &grid, const DateTime &lastExamined);

// The first second of (after, until] at which a row whose kind shows the
// reminder popup comes due; none when no such row does. A row the due test
// cannot answer for is passed over: the scan reports it, no popup shows.
std::optional<DateTime> FirstReminderDue(const UpcomingGrid &grid, const DateTime &after, const DateTime &until);

}  // namespace tockly
