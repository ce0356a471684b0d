/*
 * Turns a chosen snooze delay into the moment the task moves to, and builds the one-time Gregorian
 * copy of the snoozed task that is inserted for that moment.
 */
#include "scheduler/Snooze.h"

namespace tockly {

DateTime SnoozeMoment(const DateTime &now, const SnoozeDelay &delay)
{
    return AddSeconds(now, delay.seconds);
}

Task SnoozeCopy(const Task &snoozed, const DateTime &moment)
{
    Task copy;
    copy.kind = snoozed.kind;
    copy.title = snoozed.title;
    copy.memo = snoozed.memo;
    copy.date = moment.date;
    copy.time = moment.time;
    copy.calendar = CalendarKind::Gregorian;
    copy.repeat = Repeat::Once;
    return copy;
}

}  // namespace tockly
