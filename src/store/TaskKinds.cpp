/*
 * Looks up kind descriptors in kTaskKinds. Describe indexes the array by the enum value, and the
 * compile-time check below proves that each row sits at its kind's value.
 */
#include "store/TaskKinds.h"

#include <algorithm>

namespace tockly {

const KindDescriptor &Describe(TaskKind kind)
{
    return kTaskKinds[static_cast<std::size_t>(kind)];
}

std::optional<TaskKind> KindFromNumber(int number)
{
    if (number < 0 || number >= static_cast<int>(kTaskKinds.size()))
        return std::nullopt;
    return kTaskKinds[static_cast<std::size_t>(number)].kind;
}

std::optional<TaskKind> KindFromStoredName(std::string_view storedName)
{
    const auto found = std::ranges::find(kTaskKinds, storedName, &KindDescriptor::storedName);
    if (found == kTaskKinds.end())
        return std::nullopt;
    return found->kind;
}

bool AllowsRepeat(TaskKind kind, Repeat repeat)
{
    // For Countdown and Weekly, RepeatBit gives 1 << 4 = 16 and the mask is 2 | 8 = 10. Since 10 &
    // 16 is 0, the repeat is refused.
    return (Describe(kind).repeats & RepeatBit(repeat)) != 0;
}

namespace {

constexpr bool indexedByKind()
{
    for (std::size_t index = 0; index < kTaskKinds.size(); ++index) {
        if (static_cast<std::size_t>(kTaskKinds[index].kind) != index)
            return false;
    }
    return true;
}

static_assert(indexedByKind(), "kTaskKinds is indexed by TaskKind's value");

}  // namespace

}  // namespace tockly
