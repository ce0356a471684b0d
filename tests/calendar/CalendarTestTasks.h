#pragma once

// Tasks of every kind, repeat and calendar for the calendar tests, and the
// moments at which the program rings them.

#include <string>
#include <vector>

#include "lunar/DateText.h"
#include "store/Task.h"

#include <ostream>

#include "store/TaskRecord.h"

namespace tockly {

// Readable failures.
inline void PrintTo(const DateTime &moment, std::ostream *out)
{
    *out << FormatDateTime(moment);
}

inline void PrintTo(const TaskRecord &row, std::ostream *out)
{
    *out << row.kind << '|' << row.title << '|' << row.memo << '|' << row.date << '|' << row.dueText
         << '|' << row.calendar << '|' << row.repeat << '|' << row.time << '|' << row.runMode << '|'
         << row.status;
}

}  // namespace tockly

namespace tockly::test {

// Every kind with every repeat it allows, Gregorian and lunar, on dates that
// try the rules: the 31st, 29 February, a lunar 30th, a leap month, a date in
// the future, the lunar months where other calendars differ from ours. Each
// title names its case.
std::vector<Task> EveryKindAndRepeat();

Task MakeTask(TaskKind kind, Repeat repeat, CalendarKind calendar, Date date, TimeOfDay time, std::string title);

// The seconds of [from, to] at which the scan brings the task due.
std::vector<DateTime> ProgramRings(const Task &task, const DateTime &from, const DateTime &to);

}  // namespace tockly::test
