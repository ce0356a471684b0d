#pragma once

// Keeps the ring moments (RingMomentTable) of the tasks that ring on their
// kept calendar item up to date: on import, after a sync round, at start and
// once a day. Each such task's item is expanded (ItemRings) over the coming
// kRingHorizonDays, and the kRingLookbackDays before `now`, so that what rang
// while the program was not running is listed as missed.

#include <string>
#include <vector>

#include "lunar/DateText.h"

namespace tockly {
class TaskTable;
}

namespace tockly::calendar {

inline constexpr int kRingHorizonDays = 400;
inline constexpr int kRingLookbackDays = 31;

// Rewrites the moments of every task that rings on its kept item, in one
// transaction. A task whose item is gone or does not read keeps no moment
// (it rings nowhere until its item reads again); the returned notes say
// which and why. Throws DatabaseError, having written nothing.
std::vector<std::string> RefreshItemMoments(TaskTable &tasks, const DateTime &now);

}  // namespace tockly::calendar
