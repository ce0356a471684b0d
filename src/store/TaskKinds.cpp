#include "store/TaskKinds.h"

#include <algorithm>

namespace tockly {

std::optional<TaskKind> KindByNumber(int number)
{
    const auto found = std::ranges::find(kTaskKinds, number, &TaskKind::number);
    if (found == kTaskKinds.end())
        return std::nullopt;
    return *found;
}

std::optional<TaskKind> KindByType(std::string_view tasktype)
{
    const auto found = std::ranges::find(kTaskKinds, tasktype, &TaskKind::tasktype);
    if (found == kTaskKinds.end())
        return std::nullopt;
    return *found;
}

}  // namespace tockly
