#pragma once

// The alarms of a calendar's events and to-dos as tasks. Each alarm of action
// DISPLAY or AUDIO becomes a reminder at its moment: an absolute trigger, or
// the start (DTSTART; DUE for a to-do without one) or end (DTEND or DUE) plus
// the trigger's duration, in the computer's local time. Other actions are
// passed over and counted.
//
// A repeating item with one alarm whose rule the task table can hold
// (RepeatRules.h; an RSCALE=CHINESE monthly or yearly rule as a lunar task)
// becomes one repeating task, when the program would ring it on exactly the
// item's moments: same wall-clock time in every season, no ring before the
// item starts. Any other item that rings more than once (INTERVAL, several
// BYDAY, COUNT or UNTIL, EXDATE, RDATE, overridden occurrences, other lunar
// rules, several alarms, an alarm's REPEAT) becomes one task that rings on the
// item's own expansion (ItemRings.h): the item is kept whole
// (CalendarReading::keptItems) and the task's moments come from it
// (ItemMoments.h). Overrides whose master the file lacks ring alone, and the
// notes say so. A cancelled item and a completed to-do are not taken.
//
// Items this program wrote (X-TOCKLY-REPEAT, EventWriter.h) come back as the
// exact task. Program and shutdown tasks are always read switched off: a file
// never runs a program or shuts the computer down on its own.

#include <libical/ical.h>

#include <map>
#include <string>
#include <vector>

#include "lunar/DateText.h"
#include "store/Task.h"

namespace tockly::calendar {

struct ImportOptions {
    DateTime now;
    bool eventsWithoutAlarms{false};  // an item without an alarm rings at its start
};

struct ImportedTask {
    Task task;
    std::string uid;
    std::string moment;      // local "yyyy-mm-dd hh:nn:ss" of the (first) alarm it comes from
    bool occurrence{false};  // one occurrence of a repeat the task table cannot hold (older imports)
    // The task rings on its item's own expansion, never on its row's rule.
    bool ringsOnItem{false};
    std::string ruleWords;  // such a task's repeat in words, its due text
};

struct CalendarReading {
    std::vector<ImportedTask> tasks;
    int otherAlarms{0};  // EMAIL, PROCEDURE and other actions, passed over
    std::map<std::string, int> otherActions;  // those by their ACTION ("EMAIL", "PROCEDURE", "" for none)
    int pastAlarms{0};   // one-time alarms already past
    std::vector<std::string> notes;  // items not taken, each with its reason
    // UID to the VCALENDAR text of each item kept whole (KeptItemTable,
    // OutsideItems.h): another program's item that tasks were read from, or
    // one that a task rings on.
    std::map<std::string, std::string> keptItems;
};

// Every VEVENT and VTODO of the VCALENDARs in `root` (as ParseCalendar gives it).
CalendarReading TasksFromCalendar(icalcomponent *root, const ImportOptions &options);

// One item with the components that override its occurrences (same UID,
// RECURRENCE-ID), still inside its VCALENDAR.
void TasksFromEvent(icalcomponent *item, const std::vector<icalcomponent *> &overrides, const ImportOptions &options,
    CalendarReading &reading);

}  // namespace tockly::calendar
