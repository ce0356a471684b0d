#pragma once

// How the sync turns a task into a calendar item and an item back into a
// task. The round needs only these two entry points; the iCalendar mapping
// behind them is the calendar folder's.

#include <optional>
#include <string>

#include "lunar/DateText.h"
#include "store/TaskRecord.h"

namespace tockly::sync {

class ItemMapping {
public:
    virtual ~ItemMapping() = default;
    // The iCalendar text of the task as the item `uid`, written at `now`.
    virtual std::string ItemOf(const TaskRecord &task, const std::string &uid, const DateTime &now) const = 0;
    // The reminder an item holds (its row texts, id 0), none when it holds no
    // alarm this program rings. Throws CalendarError for text that does not read.
    virtual std::optional<TaskRecord> TaskOf(const std::string &item) const = 0;
};

}  // namespace tockly::sync
