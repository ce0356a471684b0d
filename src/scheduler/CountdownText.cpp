/*
 * Builds one countdown row's remaining-time text: CountdownText picks a rule from the calendar
 * text and repeat code, oneTime counts days and clock time up to a due moment, and daily counts up
 * to a time of today.
 */
#include "scheduler/CountdownText.h"

#include <cstdint>

#include "lunar/DateCn.h"
#include "store/IntegerText.h"
#include "store/TaskRow.h"

namespace tockly {

namespace {

constexpr std::string_view kDone = "已经完成";

std::string daysAndTime(std::int64_t seconds)
{
    // Fields are unpadded: 90061 seconds gives "1天1:1:1".
    return std::to_string(seconds / 86400) + "天" + std::to_string(seconds % 86400 / 3600) + ":"
        + std::to_string(seconds % 3600 / 60) + ":" + std::to_string(seconds % 60);
}

std::optional<std::string> oneTime(const CountdownRow &row, const DateTime &now, bool gregorian)
{
    const DateTime due = ReadDateTime(row.dueText);
    // A lunar row's due text holds a lunar date, so now is rewritten as today's lunar date with
    // the same time before comparing.
    const DateTime from = gregorian ? now : ReadDateTime(GetLunarDateStr(now.date) + " " + FormatTime(now.time));
    if (from >= due)
        return std::string{kDone};
    return daysAndTime(SecondsFromDateTime(due) - SecondsFromDateTime(from));
}

int secondsOfDay(const TimeOfDay &time)
{
    return time.hour * 3600 + time.minute * 60 + time.second;
}

std::optional<std::string> daily(const CountdownRow &row, const DateTime &now)
{
    const TimeOfDay due = ReadTime(row.time);
    if (now.time >= due)
        return std::string{kDone};
    const int left = secondsOfDay(due) - secondsOfDay(now.time);
    // left stays below a day here; 3725 gives hours 1, minutes 2 and seconds 5.
    return FormatTime({left / 3600, left / 60 % 60, left % 60});
}

}  // namespace

std::optional<std::string> CountdownText(const CountdownRow &row, const DateTime &now)
{
    const bool gregorian = row.calendar == CalendarText(CalendarKind::Gregorian);
    if ((!gregorian && row.calendar != CalendarText(CalendarKind::Lunar)) || row.repeat.empty())
        return std::nullopt;
    switch (ReadInteger<int>(row.repeat)) {
    case 1:
        return oneTime(row, now, gregorian);
    case 3:
        return daily(row, now);
    default:
        return std::nullopt;
    }
}

}  // namespace tockly
