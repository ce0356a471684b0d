#pragma once

// The one-time reminders that rang and were not answered: their popup was
// closed by its close button, by "修改" and the editor's "取消", or was still
// open when the program ended. They are listed with what was missed at the
// next start and counted in the status bar until answered.

#include <cstdint>
#include <optional>
#include <vector>

#include "lunar/DateText.h"
#include "scheduler/MissedReminders.h"
#include "store/UnansweredTable.h"
#include "store/UpcomingGrid.h"

namespace tockly {

struct UnansweredReminders {
    std::vector<MissedReminder> reminders;  // as marked, oldest first
    // Marks that are answered: their task is expired (完成, 延时), deleted, or
    // no longer due at the date and time it rang at (changed in its editor).
    std::vector<std::int64_t> answered;
};

// Sorts the marks by the grid's active tasks.
UnansweredReminders FindUnanswered(const std::vector<UnansweredMark> &marks, const UpcomingGrid &grid);

// The mark of a one-time reminder that rings at `moment`; none for a repeating one, which rings again.
std::optional<UnansweredMark> MarkOfRinging(const Task &task, const DateTime &moment);

}  // namespace tockly
