#pragma once

// How the sync turns a task into a calendar item and an item back into a
// task: the round needs only these two entry points (EventMapping is the
// program's one mapping, the same that export and import use).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lunar/DateText.h"
#include "store/Task.h"

namespace tockly::calendar {

// Another program's item that a task points into, kept whole.
struct KeptOrigin {
    std::string text;    // the VCALENDAR as last read or written
    std::string moment;  // "yyyy-mm-dd hh:nn:ss": the task's moment when it was read from the text
};

struct ItemReading {
    std::string uid;
    std::optional<Task> task;  // none: the item holds no alarm this program rings
    std::string moment;        // the task's moment as read, for a later change (KeptOrigin::moment)
    bool outside{false};       // written by another program: kept whole, changes made here patched into it
    bool rewrite{false};       // ours in a form this program no longer writes: to be sent again once
    // The task rings on the kept item's own expansion (RingMomentTable), its
    // rule in words in `ruleWords`.
    bool ringsOnItem{false};
    std::string ruleWords;
    std::vector<std::string> dropped;  // what could not be read and was left out, each with its line
};

class ItemMapping {
public:
    virtual ~ItemMapping() = default;
    // The iCalendar text of the task as the item `uid`, written at `now`: the
    // kept item with the task's change applied where the task has one.
    virtual std::string ItemOf(const Task &task, const std::string &uid, const std::optional<KeptOrigin> &kept,
        const DateTime &now) const = 0;
    // The reminder an item (named `name` in messages) holds. Throws
    // CalendarError for text that does not read.
    virtual ItemReading TaskOf(const std::string &item, std::string_view name, const DateTime &now) const = 0;
};

}  // namespace tockly::calendar
