#pragma once

// The actions of due tasks that need no window: starting a run-program task and
// expiring a task that has acted once. The main window's dispatcher calls them.

#include <cstdint>
#include <string>
#include <string_view>

#include "lunar/DateText.h"
#include "scheduler/ProgramStarter.h"
#include "store/UpcomingGrid.h"

namespace tockly {

class TaskTable;

// Whether a due run-program row starts anything: one without a path does
// nothing at all, not even expire.
bool OpensProgram(const UpcomingRow &row);

// The show command of a run mode text: 1 for an empty text, otherwise the text
// read as an integer and passed on unchanged. Throws ConversionError naming a
// text that is no integer.
int ShowCommand(std::string_view showMode);

// The run mode a due program opens in: its own, the normal one when its
// stored text is empty or names none of the three.
RunMode RunModeOf(const Task &task);

// Opens `path` with the show command of `runMode`.
void LaunchTaskProgram(const std::string &path, RunMode runMode, ProgramStarter &starter);

// Marks the task expired and reloads the upcoming grid. True when both
// succeeded (the caller then reloads the run-program list too). Every failure
// is swallowed: a missing table (the database did not open), a failing
// statement or reload; the task then stays active.
bool ExpireTask(TaskTable *table, UpcomingGrid &grid, std::int64_t id);

}  // namespace tockly
