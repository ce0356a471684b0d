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

void LaunchTaskProgram(const std::string &path, const std::string &showMode, ProgramStarter &starter)
{
    starter.Open(path, ShowCommand(showMode));
}

}  // namespace tockly
