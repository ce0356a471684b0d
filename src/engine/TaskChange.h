#pragma once

// What a write to the task table changed, as TaskWrites tells it: the kinds
// whose lists show other rows now. The upcoming grid holds every kind, so it
// reloads at any change; a kind list reloads when its kind is named.

#include "store/Task.h"
#include "store/TaskKinds.h"

struct TaskChange {
    // One bit per kind, by its list's number.
    unsigned kinds{0};
    // Another process or connection wrote: which rows is not known, so every kind is named.
    bool outside{false};

    static TaskChange Of(tockly::TaskKind kind) { return TaskChange{bit(kind), false}; }
    static TaskChange Every(bool outside)
    {
        TaskChange change{0, outside};
        for (const tockly::KindDescriptor &descriptor : tockly::kTaskKinds)
            change.kinds |= bit(descriptor.kind);
        return change;
    }
    TaskChange &add(tockly::TaskKind kind)
    {
        kinds |= bit(kind);
        return *this;
    }
    bool has(tockly::TaskKind kind) const { return (kinds & bit(kind)) != 0; }

private:
    static constexpr unsigned bit(tockly::TaskKind kind) { return 1U << static_cast<unsigned>(kind); }
};
