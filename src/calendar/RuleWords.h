#pragma once

// Another program's repeat as the editors and lists show it, read-only:
// "每周一、三、五，共5次", "每年农历正月初一", "每2周二，至2027-03-01".

#include <libical/ical.h>

#include <string>

namespace tockly::calendar {

// The item's first rule in words, with its exceptions ("，另有例外" for
// EXDATE, RDATE or overridden occurrences); "按日历项" for an item without
// a rule. `hasOverrides`: components override some of its occurrences.
std::string RuleWords(icalcomponent *master, bool hasOverrides);

}  // namespace tockly::calendar
