#pragma once

// Items that earlier versions of the sync wrote: one VEVENT with one VALARM at
// its start, the task in X-TOCKLY-SYNC-* properties (kind, calendar, repeat
// code, picked date and time, run mode). They are still read back as the task
// they carry, so that a server full of them keeps its tasks; the round then
// sends each again in today's form once.

#include <libical/ical.h>

#include <optional>

#include "store/Task.h"

namespace tockly::calendar {

// Whether the event carries the older form's properties.
bool IsOlderSyncItem(icalcomponent *event);

// The task of such an event: restored exactly while its alarm still rings on
// the date and time it names, else a reminder at the alarm's moment. None when
// it has no DISPLAY or AUDIO alarm. Program and shutdown tasks are read
// switched off. Throws CalendarError for properties that do not read.
std::optional<Task> TaskOfOlderSyncItem(icalcomponent *event);

}  // namespace tockly::calendar
