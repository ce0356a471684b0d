#pragma once

// Tasks of the task database out to a calendar file and back in: the two
// halves of `tockly export` / `tockly import` and of the main window's
// "导出日历…" and "导入日历…". Each runs as one transaction.

#include <map>
#include <string>
#include <vector>

#include "calendar/EventReader.h"
#include "calendar/EventWriter.h"
#include "store/Task.h"

namespace tockly {
class TaskTable;
}

namespace tockly::calendar {

struct ExportResult {
    std::string text;  // the calendar file
    int written{0};
    std::vector<std::string> notes;  // tasks left out, each with its reason
};

// The active tasks (or every task) as a calendar. A task without a UID is
// given one, kept from now on (CalendarLinkTable). A task made from another
// program's item kept whole (KeptItemTable) is written as that item with the
// task's change (ItemPatch), with the VTIMEZONEs it names.
ExportResult ExportTasks(TaskTable &table, bool everyTask, EventWriter &writer);

struct ImportResult {
    int added{0};
    int alreadyThere{0};  // the same UID and moment was read before
    int replaced{0};      // occurrences of an item read again that it no longer has
    std::vector<Task> switchedOff;  // program and shutdown tasks added switched off, for the user to switch on
    std::vector<std::string> notes;  // kept items that do not ring, each with its reason
};

// Adds what was read, all or nothing. An item read before adds only what it
// did not have then; its occurrences still to come are replaced by the new
// ones. The items the reading keeps whole are kept (KeptItemTable), and the
// moments of tasks that ring on their item are refreshed (RefreshItemMoments).
// Throws DatabaseError, having written nothing.
ImportResult ImportTasks(TaskTable &table, const CalendarReading &reading, const DateTime &now);

}  // namespace tockly::calendar
