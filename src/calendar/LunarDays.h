#pragma once

// The days on which a lunar task comes due, found from our own calendar
// (DateCn): each day's lunar date text is formed once for a run of days and
// every lunar task is matched against that list, as the scan matches it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lunar/DateText.h"
#include "store/Task.h"

namespace tockly::calendar {

class LunarDays final {
public:
    // The `count` days from `first` on.
    LunarDays(const Date &first, int count);

    // The days on which a lunar task of this repeat with this stored date text
    // (taskdate) comes due, ascending. Once: today's lunar date text equals the
    // stored text; weekly: both texts read as dates fall on the same weekday;
    // monthly: same day; yearly: same month and day. A leap month counts as
    // its month. Days without a lunar date text never match. Hourly and daily
    // repeats do not depend on the calendar: empty. Throws ConversionError
    // when a weekly, monthly or yearly stored date does not read.
    std::vector<Date> DueDays(Repeat repeat, std::string_view storedDate) const;

    const Date &first() const { return m_first; }

private:
    struct Day {
        Date date;
        std::optional<Date> lunar;  // today's lunar date text read as a date
        std::string lunarText;
    };
    Date m_first;
    std::vector<Day> m_days;
};

}  // namespace tockly::calendar
