#include "scheduler/TaskActions.h"

#include <cstdint>

#include "store/IntegerText.h"
#include "store/TaskKinds.h"
#include "store/TaskTable.h"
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

bool ExpireTask(TaskTable *table, UpcomingGrid &grid, const std::string &id)
{
    if (table == nullptr)
        return false;
    try {
        table->Expire(ReadInteger<std::int64_t>(id));
        grid.Reload(*table);
        return true;
    } catch (const DatabaseError &) {
    } catch (const ConversionError &) {
        // An id that is no integer names no row; the update would fail the same way.
    }
    return false;
}

}  // namespace tockly
