#pragma once

// Snoozing a reminder or a shutdown: the delay list of the popups, the moment a
// snooze moves the task to, and the one-time copy that is inserted for it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lunar/DateText.h"
#include "store/Task.h"

namespace tockly {

struct SnoozeDelay {
    std::string_view entry;  // the text of the delay list
    std::int64_t seconds;
};

// The delay list of the reminder popup and the shutdown warning, in list order.
inline constexpr std::array<SnoozeDelay, 12> kSnoozeDelays{{
    {"5分钟", 5 * 60},
    {"10分钟", 10 * 60},
    {"30分钟", 30 * 60},
    {"1小时", 60 * 60},
    {"2小时", 2 * 60 * 60},
    {"5小时", 5 * 60 * 60},
    {"8小时", 8 * 60 * 60},
    {"12小时", 12 * 60 * 60},
    {"1天", 24 * 60 * 60},
    {"2天", 48 * 60 * 60},
    {"5天", 120 * 60 * 60},
    {"1周", 168 * 60 * 60},
}};

// now plus the delay, carrying into the next day, month and year.
DateTime SnoozeMoment(const DateTime &now, const SnoozeDelay &delay);

// The copy a snooze inserts: a one-time Gregorian task of the snoozed task's
// kind, title and memo, due at `moment`. Whatever the snoozed task's
// repetition and date kind, the copy's due text is that of a one-time task.
Task SnoozeCopy(const Task &snoozed, const DateTime &moment);

}  // namespace tockly
