#pragma once

// The days of a lunar rule (RFC 7529, RRULE:RSCALE=CHINESE) found with our own
// lunar table (DateCn), never with another library's Chinese calendar: the
// table is the one every lunar task of this program rings by.

#include <libical/ical.h>

#include <vector>

#include "lunar/DateText.h"

namespace tockly::calendar {

// The Gregorian days from `start` (the item's first day, which counts as its
// first occurrence) through `last` on which a yearly or monthly lunar rule
// falls, ascending. BYMONTH names lunar months, "4L" the leap 4th month;
// BYMONTHDAY lunar days, negative from the month's end; absent, both are the
// start's. A day or leap month a year lacks is passed over (SKIP=OMIT) or
// moved to the day or month before (BACKWARD) or after (FORWARD). INTERVAL,
// COUNT and UNTIL apply. Days outside the table's years have no lunar date
// and never match. Other frequencies give no day.
std::vector<Date> ChineseRuleDays(const icalrecurrencetype &rule, const Date &start, const Date &last);

}  // namespace tockly::calendar
