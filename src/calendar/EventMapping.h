#pragma once

// The one mapping between tasks and calendar items, as the sync uses it. A
// task of this program's own is written by EventWriter in the computer's
// zone and read back by EventReader; a task made from another program's item
// is written as that item with the task's change (ItemPatch). Items that
// earlier versions of the sync wrote (OlderSyncItem.h) still read, marked to
// be sent again in today's form.

#include "calendar/ItemMapping.h"

namespace tockly::calendar {

class EventMapping final : public ItemMapping {
public:
    std::string ItemOf(const Task &task, const std::string &uid, const std::optional<KeptOrigin> &kept,
        const DateTime &now) const override;
    ItemReading TaskOf(const std::string &item, std::string_view name, const DateTime &now) const override;
};

}  // namespace tockly::calendar
