#pragma once

// A task that rings on its kept calendar item (RingMomentTable), saved from
// an editor: its title, memo and moment. A new moment moves the item with it
// (ItemPatch: the start with its end or due time, the rule's weekdays and
// end, RDATE, EXDATE, the overrides and absolute alarms), and the ring
// moments are read again at once, so that the popup and the grid ring at the
// moved moments and the next sync round and export send the moved item. The
// lists go on showing the item's rule in words.

#include "lunar/DateText.h"
#include "store/Task.h"
#include "store/TaskSave.h"

namespace tockly {
class TaskTable;
}

namespace tockly::calendar {

// `before` is the task as loaded (with its id), `after` the editor's values.
// A rule that cannot move to the new moment (an ordinal weekday, month days,
// hours, …) refuses the save with a message, and nothing is written.
TaskSaveResult SaveRingingTask(const Task &before, const Task &after, const DateTime &now, TaskTable *table);

}  // namespace tockly::calendar
