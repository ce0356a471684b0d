#pragma once

// Times read from a calendar item as moments of the computer's clock: what the
// reader of items and the expansion of kept items both count with.

#include <libical/ical.h>

#include <ctime>
#include <string>

#include "lunar/DateText.h"

namespace tockly::calendar {

// A time with its own zone (UTC or TZID), not a date and not floating.
bool IsZoned(const icaltimetype &time);

// The moment of a time read from a file; floating times and dates are the
// computer's own wall-clock time.
std::time_t MomentOf(const icaltimetype &time);
std::time_t MomentOfLocal(const DateTime &wall);
DateTime LocalOf(std::time_t moment);

// A property's time in the zone its TZID names, looked up in the item's
// VCALENDAR first, then among libical's built-in zones.
icaltimetype ZonedValue(icalcomponent *item, icalproperty *property, icaltimetype time);

// The text of the item's first property of this kind; empty when it has none.
std::string TextOf(icalcomponent *item, icalproperty_kind kind);

}  // namespace tockly::calendar
