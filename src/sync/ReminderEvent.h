#pragma once

// A task as one VEVENT with one VALARM at its moment, and back. A Gregorian
// repeat is an RRULE; X-TOCKLY-SYNC-* properties (apart from the export's
// own) carry what lets another Tockly restore the task exactly (kind,
// calendar, repeat code, picked date and time, run mode). An item written elsewhere becomes a one-time reminder at its first
// DISPLAY or AUDIO alarm (an absolute trigger, or the start or end plus the
// trigger's duration), or a plain daily, weekly, monthly or yearly one where
// its rule is no more than that. A done one-time reminder carries RFC 9074's
// ACKNOWLEDGED on its alarm, and an acknowledged item reads back as done.
// Program and shutdown tasks read from an item are never active.

#include "sync/ItemMapping.h"

namespace tockly::sync {

class ReminderEvent final : public ItemMapping {
public:
    std::string ItemOf(const TaskRecord &task, const std::string &uid, const DateTime &now) const override;
    std::optional<TaskRecord> TaskOf(const std::string &item) const override;
};

}  // namespace tockly::sync
