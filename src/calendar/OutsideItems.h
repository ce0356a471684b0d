#pragma once

// Other programs' items of a calendar file, each as a VCALENDAR of its own to
// be kept whole (KeptItemTable): the item, the components that override its
// occurrences (same UID, RECURRENCE-ID) and the VTIMEZONEs they name. Items
// this program wrote are not among them: their task says all they hold.

#include <libical/ical.h>

#include <map>
#include <string>

namespace tockly::calendar {

// By UID; `root` as ParseCalendar gives it.
std::map<std::string, std::string> OutsideItemTexts(icalcomponent *root);

// Whether this program wrote the item (today's form or the sync's older one).
bool WrittenHere(icalcomponent *item);

}  // namespace tockly::calendar
