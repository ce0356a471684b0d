/*
 * Moves tasks between the task database and calendar text through CalendarLinkTable, which ties
 * each task to a UID and moment, and KeptItemTable, which keeps other programs' items whole by
 * UID. Export gives each unlinked task a UID, then writes either a patched kept item or an event
 * built by EventWriter; import stores the kept items, adds only UID and moment pairs not linked
 * before, and deletes older future occurrences the reading no longer lists. Each runs inside one
 * TaskTable transaction.
 */
#include "calendar/CalendarTransfer.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "calendar/CalendarError.h"
#include "calendar/ItemMoments.h"
#include "calendar/ItemPatch.h"
#include "calendar/ItemUid.h"
#include "store/CalendarLinkTable.h"
#include "store/KeptItemTable.h"
#include "store/RingMomentTable.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"

namespace tockly::calendar {

namespace {

// The item's components (VTIMEZONEs first) out of a kept VCALENDAR's text.
void addKept(const std::string &text, std::vector<ComponentPtr> &events)
{
    // Kept text libical cannot parse adds nothing and leaves no note.
    const ComponentPtr calendar{icalparser_parse_string(text.c_str())};
    if (!calendar)
        return;
    // Children are gathered first and detached afterwards, so the walk never runs over a list it
    // is changing; each detached child is then owned by its own ComponentPtr, in the kept text's
    // order.
    std::vector<icalcomponent *> children;
    for (icalcomponent *child = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT);
         child != nullptr; child = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT))
        children.push_back(child);
    for (icalcomponent *child : children) {
        icalcomponent_remove_component(calendar.get(), child);
        events.emplace_back(child);
    }
}

std::int64_t insert(TaskTable &table, const Task &task, const std::string &dueText = {})
{
    // A non-empty due text replaces the task's own through WithDueText; an inactive task is
    // inserted and then expired.
    const std::int64_t id = table.Insert(dueText.empty() ? task : WithDueText(task, dueText));
    if (!task.active)
        table.Expire(id);
    return id;
}

}  // namespace

ExportResult ExportTasks(TaskTable &table, bool everyTask, EventWriter &writer)
{
    ExportResult result;
    std::vector<ComponentPtr> events;
    table.Transaction([&] {
        CalendarLinkTable links(table);
        std::map<std::string, std::string> kept;
        for (KeptItem &item : KeptItemTable(table).items())
            kept.emplace(std::move(item.uid), std::move(item.text));
        std::set<std::string> written;  // kept items written once, whatever number of tasks point into them
        std::map<std::int64_t, CalendarLink> linked;
        for (CalendarLink &link : links.Links())
            linked.emplace(link.taskId, std::move(link));
        std::vector<Task> tasks = everyTask ? table.AllTasks() : table.ActiveTasks();
        // Oldest first, as they were made.
        std::ranges::reverse(tasks);
        for (const Task &task : tasks) {
            // operator[] gives a task without a link an empty one; it gets a new UID, saved before
            // writing, so later exports reuse it.
            CalendarLink &link = linked[task.id];
            if (link.uid.empty()) {
                link = {task.id, NewUid(), "", false};
                links.Save(link);
            }
            try {
                // An occurrence link never writes the kept item. For a kept UID only the first
                // task writes the patched item; later tasks into the same item add nothing yet are
                // still counted in `written`.
                const auto item = link.occurrence ? kept.end() : kept.find(link.uid);
                if (item != kept.end() && written.insert(link.uid).second)
                    addKept(PatchItem({item->second, link.moment}, task, writer.now()), events);
                else if (item == kept.end())
                    events.push_back(link.moment.empty() ? writer.EventFromTask(task, link.uid)
                                                         : writer.EventFromLinkedTask(task, link));
                ++result.written;
            } catch (const CalendarError &error) {
                result.notes.emplace_back(error.what());
            }
        }
    });
    // The text is written after the transaction has ended.
    result.text = writer.WriteCalendar(std::move(events));
    return result;
}

ImportResult ImportTasks(TaskTable &table, const CalendarReading &reading, const DateTime &now)
{
    ImportResult result;
    table.Transaction([&] {
        CalendarLinkTable links(table);
        KeptItemTable kept(table);
        for (const auto &[uid, text] : reading.keptItems)
            kept.keep({uid, text});
        // What each UID brought before: its moments, and its occurrences by moment.
        std::map<std::string, std::set<std::string>> known;
        std::map<std::string, std::map<std::string, std::int64_t>> occurrences;
        std::set<std::string> wholeItems;  // a task stands for the whole item
        std::set<std::string> repeatingItems;
        // From the links already saved: wholeItems gets UIDs linked without a moment,
        // repeatingItems UIDs with a link that is no occurrence, known every moment per UID,
        // occurrences the task of each occurrence link by moment.
        for (const CalendarLink &link : links.Links()) {
            if (link.moment.empty())
                wholeItems.insert(link.uid);
            if (!link.occurrence)
                repeatingItems.insert(link.uid);
            known[link.uid].insert(link.moment);
            if (link.occurrence)
                occurrences[link.uid][link.moment] = link.taskId;
        }
        std::map<std::string, std::set<std::string>> readOccurrences;
        // An item that rings on itself gets an entry even when the reading lists none of its
        // occurrences, so every older future occurrence of it is deleted below.
        for (const ImportedTask &read : reading.tasks) {
            // One-time occurrences an older import made of an item that now rings on itself give way.
            if (read.ringsOnItem)
                readOccurrences[read.uid];
            if (read.occurrence)
                readOccurrences[read.uid].insert(read.moment);
            // Skipped when it has no moment and its UID has a non-occurrence link, when its UID
            // has a whole-item link, or when the UID and moment were linked before. A UID linked
            // at moments a and b, read with a, b and c, adds only c.
            const bool whole = read.moment.empty() && repeatingItems.contains(read.uid);
            if (whole || wholeItems.contains(read.uid) || known[read.uid].contains(read.moment)) {
                ++result.alreadyThere;
                continue;
            }
            const std::int64_t id = insert(table, read.task, read.ruleWords);
            links.Save({id, read.uid, read.moment, read.occurrence});
            if (read.ringsOnItem)
                RingMomentTable(table).markRinging(id, read.ruleWords);
            // Recording the moment at once makes a second copy in the same reading count as
            // already there.
            known[read.uid].insert(read.moment);
            ++result.added;
            if (!read.task.active) {
                Task added = read.task;
                added.id = id;
                result.switchedOff.push_back(std::move(added));
            }
        }
        // Occurrences still to come that the item no longer has.
        const std::string from = FormatDateTime(now);
        // Only occurrences linked before this import are looked at, so ones just added survive;
        // moments are compared as text with now's formatted time, and only a delete that removed a
        // row is counted.
        for (const auto &[uid, moments] : readOccurrences) {
            for (const auto &[moment, taskId] : occurrences[uid]) {
                if (moment >= from && !moments.contains(moment) && table.Delete(taskId))
                    ++result.replaced;
            }
        }
        // Item moments are refreshed only when some read task rings on its item; that refresh's
        // notes become the result's notes.
        if (std::ranges::any_of(reading.tasks, &ImportedTask::ringsOnItem))
            result.notes = RefreshItemMoments(table, now);
    });
    return result;
}

}  // namespace tockly::calendar
