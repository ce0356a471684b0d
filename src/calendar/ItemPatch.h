#pragma once

// A change made here to a task that comes from another program's item,
// applied to that item's kept text, so that what goes back is the other
// program's item with only that change: the title becomes SUMMARY, the memo
// DESCRIPTION; a new moment moves DTSTART with DTEND (or DUE), RDATE, EXDATE,
// the rule's weekdays and UNTIL, and the overrides (their RECURRENCE-ID and
// own moment) by the same time, so that every alarm keeps its offset
// (absolute triggers move too); a done task sets
// ACKNOWLEDGED (RFC 9074) on the item's ringing alarms, a task switched on
// again clears it. Every other property, alarm, override, VTIMEZONE and
// unknown property stays as libical writes it.

#include <string>

#include "calendar/IcalPointers.h"
#include "calendar/ItemMapping.h"
#include "lunar/DateText.h"
#include "store/Task.h"

namespace tockly::calendar {

// Throws CalendarError when the kept text holds no item, or its rule pins
// days or hours the new moment cannot carry (ordinal weekdays, month days, …).
std::string PatchItem(const KeptOrigin &kept, const Task &task, const DateTime &now);

// The rule in words (RuleWords) of a kept item's text, as a task that rings
// on it shows it. Throws CalendarError when the text holds no item.
std::string KeptItemRuleWords(const std::string &text);

// The moment (UTC) a done reminder due at `due` is acknowledged at: now, or
// its due moment when that is still to come, so that no client rings it.
icaltimetype AcknowledgedMoment(const DateTime &due, const DateTime &now);

// Whether one of the item's DISPLAY or AUDIO alarms is acknowledged.
bool AlarmAcknowledged(icalcomponent *item);

}  // namespace tockly::calendar
