#pragma once

// When another program's calendar item rings, as the item itself says: its
// occurrences expanded by libical in the item's own zone (RRULE, RDATE,
// EXDATE, RECURRENCE-ID overrides), a lunar rule (RSCALE=CHINESE) by our own
// lunar table, and at each occurrence every alarm of action DISPLAY or AUDIO
// with its repetitions (REPEAT, DURATION). An override rings at its own
// moment with its own SUMMARY, DESCRIPTION and alarms (the item's when it has
// none); a cancelled occurrence (STATUS:CANCELLED), a cancelled item and a
// completed to-do ring nowhere. An item none of whose components has an alarm
// rings at each start. To-do alarms count from DTSTART, or DUE when related
// to the end or when there is no start.

#include <libical/ical.h>

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lunar/DateText.h"

namespace tockly::calendar {

struct ItemRing {
    DateTime moment;  // the computer's local time
    std::string title;
    std::string memo;
    bool overridden{false};  // an occurrence an override changed: its texts are its own
    friend bool operator==(const ItemRing &, const ItemRing &) = default;
};

struct ItemRings {
    std::vector<ItemRing> rings;  // ascending
    // More rings, or a longer rule walk, than one item is allowed: the first are kept.
    bool cut{false};
};

// An alarm that rings (DISPLAY or AUDIO with a TRIGGER).
struct ItemAlarm {
    bool sounds{false};                   // AUDIO
    std::optional<std::time_t> absolute;  // an absolute trigger
    int offset{0};                        // seconds after the start or end
    bool fromEnd{false};
    int repeat{0};  // further rings, `every` seconds apart
    int every{0};
};

// The ringing alarms of one component. Alarms of other actions are counted
// into `otherActions` by the ACTION they name ("" for none) when it is given.
std::vector<ItemAlarm> AlarmsOf(icalcomponent *item, std::map<std::string, int> *otherActions = nullptr);

// The rings in [from, to) of an item: its master component (null for
// overrides whose master another program kept to itself) and the components
// that override its occurrences.
ItemRings RingsOfItem(icalcomponent *master, const std::vector<icalcomponent *> &overrides, const DateTime &from,
    const DateTime &to);

// The same for the item `uid` of a kept VCALENDAR text (KeptItemTable).
// Throws CalendarError when the text does not read or holds no such item.
ItemRings RingsOfKeptItem(const std::string &text, const std::string &uid, const DateTime &from, const DateTime &to);

}  // namespace tockly::calendar
