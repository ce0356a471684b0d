#pragma once

// The program's repeats as iCalendar rules (RFC 5545 RRULE): one table read
// both ways, so that what is written reads back as the same repeat.

#include <libical/ical.h>

#include <optional>
#include <string>
#include <string_view>

#include "lunar/DateText.h"
#include "store/Task.h"

namespace tockly::calendar {

// "ONCE", "HOURLY", ... as the X-TOCKLY-REPEAT property writes a repeat.
std::string_view RepeatName(Repeat repeat);
std::optional<Repeat> RepeatFromName(std::string_view name);

// The Gregorian rule that rings exactly on the days the program's rule does,
// for a first occurrence on `start` ("FREQ=WEEKLY;BYDAY=WE"); empty for Once.
// A monthly rule on the 31st skips the shorter months and a yearly one on
// 29 February the common years, as the program does.
std::string GregorianRule(Repeat repeat, const Date &start);

// The lunar rule of RFC 7529 for a lunar monthly or yearly task whose stored
// date has this month and day: a leap month rings as its month does
// ("RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=5,5L;BYMONTHDAY=15"); empty for the
// other repeats, which RFC 7529 cannot say.
std::string ChineseRule(Repeat repeat, const Date &stored);

// The repeat that a rule read from a file is, when the program's rule rings on
// exactly its days from `start` on; none for anything else (an INTERVAL, a
// COUNT or UNTIL, BY parts beyond the one the start implies).
std::optional<Repeat> RepeatOfGregorianRule(const icalrecurrencetype &rule, const Date &start);
// A lunar (RSCALE=CHINESE) rule: monthly or yearly on one lunar day, a
// yearly one in a month and its leap month ("BYMONTH=5,5L"). The month and day
// the task stores come back in `monthDay` (month 0 for monthly).
std::optional<Repeat> RepeatOfChineseRule(const icalrecurrencetype &rule, Date &monthDay);

// The day from which a repeating task's rule is written: the stored date when
// it is before `today`, else the last day before `today` on which the task
// comes due. Every ring of the program from `today` on then follows from it.
Date AnchorDay(Repeat repeat, const Date &stored, const Date &today);

}  // namespace tockly::calendar
