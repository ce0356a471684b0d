#pragma once

// Other programs' items as they are kept whole (KeptItemTable): each a
// VCALENDAR of its own. Items this program wrote are not kept (their task
// says all they hold) unless they ring on their own expansion.

#include <libical/ical.h>

#include <string>
#include <vector>

namespace tockly::calendar {

// The text to keep of one item: its calendar's own properties (VERSION,
// PRODID, …), the VTIMEZONEs the item names and `items`, the item and the
// components that override its occurrences (same UID, RECURRENCE-ID).
std::string KeptItemText(icalcomponent *calendar, const std::vector<icalcomponent *> &items);

// Whether this program wrote the item (today's form or the sync's older one).
bool WrittenHere(icalcomponent *item);

}  // namespace tockly::calendar
