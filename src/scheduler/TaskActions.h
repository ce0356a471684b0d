#pragma once

// The actions of due tasks that need no window: starting a run-program task.
// The engine's dispatcher calls them; it expires what has acted through the one writer of tasks.

#include <string>
#include <string_view>

#include "lunar/DateText.h"
#include "scheduler/ProgramStarter.h"
#include "store/UpcomingGrid.h"

namespace tockly {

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

}  // namespace tockly
