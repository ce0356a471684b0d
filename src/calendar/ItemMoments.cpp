/*
 * Recomputes the stored ring moments of the tasks that ring on a kept calendar item. The window
 * runs from 31 days before now to 400 days after it. Within one transaction, each ringing task's
 * link leads to its kept item, which is expanded by RingsOfKeptItem, and the task's moments are
 * replaced. Problems with a single task become notes instead of errors, so one unreadable item
 * does not stop the others.
 */
#include "calendar/ItemMoments.h"

#include "calendar/CalendarError.h"
#include "calendar/ItemRings.h"
#include "store/CalendarLinkTable.h"
#include "store/KeptItemTable.h"
#include "store/RingMomentTable.h"
#include "store/TaskTable.h"

namespace tockly::calendar {

std::vector<std::string> RefreshItemMoments(TaskTable &tasks, const DateTime &now)
{
    std::vector<std::string> notes;
    // No task has rung on its item yet: a database only read stays unwritten.
    if (!HasRingMomentTables(tasks))
        return notes;
    // Both bounds keep now's time of day; for day D at 09:00 the window runs from D-31 at 09:00 to
    // D+400 at 09:00.
    const DateTime since{CivilFromDays(DaysFromCivil(now.date) - kRingLookbackDays), now.time};
    const DateTime until{CivilFromDays(DaysFromCivil(now.date) + kRingHorizonDays), now.time};
    tasks.Transaction([&] {
        RingMomentTable moments(tasks);
        CalendarLinkTable links(tasks);
        KeptItemTable items(tasks);
        for (const std::int64_t id : moments.ringingTasks()) {
            std::vector<RingMoment> found;
            const std::optional<CalendarLink> link = links.LinkOf(id);
            const std::optional<KeptItem> item = link ? items.item(link->uid) : std::nullopt;
            // A missing link and a missing kept item both lead here. `found` stays empty, so the
            // task's moments are cleared below.
            if (!item) {
                notes.push_back("task " + std::to_string(id) + ": its calendar item is no longer kept");
            } else {
                try {
                    ItemRings rings = RingsOfKeptItem(item->text, item->uid, since, until);
                    // The note reports how many moments survived the cut.
                    if (rings.cut)
                        notes.push_back("calendar item " + item->uid + " rings more often than a task can; the first "
                            + std::to_string(rings.rings.size()) + " moments are kept");
                    // Only a changed occurrence's texts are its own; the others
                    // ring with the task's, as the user may have renamed it here.
                    for (ItemRing &ring : rings.rings) {
                        if (ring.overridden)
                            found.push_back({ring.moment, std::move(ring.title), std::move(ring.memo)});
                        else
                            found.push_back({ring.moment, {}, {}});
                    }
                } catch (const CalendarError &error) {
                    // The expansion threw before anything was gathered, so `found` is empty and
                    // the task keeps no moment.
                    notes.emplace_back(error.what());
                }
            }
            // This runs for every ringing task, even after a failure, so stale moments never
            // outlive their item.
            moments.replace(id, found);
        }
    });
    return notes;
}

}  // namespace tockly::calendar
