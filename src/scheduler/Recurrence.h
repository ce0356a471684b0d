#pragma once

// The recurrence rules: whether the task of one upcoming-grid row is due at one
// second. Every rule compares text formed from the clock with text stored with
// the task, or calendar parts of dates read back from stored text, so a task
// that applies on a day is due during exactly one second of it (of each hour
// for hourly tasks).

#include "lunar/DateText.h"
#include "scheduler/DueMoment.h"
#include "store/UpcomingGrid.h"

namespace tockly {

// Throws ConversionError naming the text when a text the rules need does not
// convert: a repetition code that is no decimal integer, an unreadable time of
// an hourly task, an unreadable date of a weekly, monthly or yearly task, or
// today's lunar date text on a day that has none. Which of these is met
// depends on the order of the conditions, which is part of the rules.
bool IsTaskDue(const UpcomingRow &row, DueMoment &moment);
bool IsTaskDue(const UpcomingRow &row, const DateTime &moment);

}  // namespace tockly
