/*
 * Helpers for run-program tasks: whether a row starts anything, the show command of a mode text,
 * the task's run mode, and handing path and mode to the starter.
 */
#include "scheduler/TaskActions.h"

#include "store/IntegerText.h"
#include "store/TaskKinds.h"
#include "store/UpcomingGrid.h"

namespace tockly {

bool OpensProgram(const UpcomingRow &row)
{
    return KindFromStoredName(row[kKindColumn]) == TaskKind::Program && !row[kMemoColumn].empty();
}

int ShowCommand(std::string_view showMode)
{
    return showMode.empty() ? 1 : ReadInteger<int>(showMode);
}

RunMode RunModeOf(const Task &task)
{
    return task.runMode.value_or(RunMode::Normal);
}

void LaunchTaskProgram(const std::string &path, RunMode runMode, ProgramStarter &starter)
{
    // The run mode's integer value is the show command.
    starter.Open(path, static_cast<int>(runMode));
}

}  // namespace tockly
