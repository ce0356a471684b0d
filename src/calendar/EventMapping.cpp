#include "calendar/EventMapping.h"

#include "calendar/CalendarError.h"
#include "calendar/CalendarFile.h"
#include "calendar/EventReader.h"
#include "calendar/EventWriter.h"
#include "calendar/ItemPatch.h"
#include "calendar/OlderSyncItem.h"
#include "calendar/OutsideItems.h"

namespace tockly::calendar {

namespace {

// Past alarms of another program's item still make its task (done or missed
// as the program's rules say); reading from this long ago finds them.
constexpr DateTime kLongAgo{{1970, 1, 2}, {0, 0, 0}};

icalcomponent *firstCalendar(icalcomponent *root)
{
    return icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT
        ? root
        : icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
}

bool isItem(icalcomponent *component)
{
    const icalcomponent_kind kind = icalcomponent_isa(component);
    return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

// The item's one task: the repeating (or whole) one where the reader made
// one, else the first of its occurrences. An item of ours that gives none
// does not read (its properties were broken elsewhere): it must not count as
// an item without a reminder, which would delete the task here.
std::optional<ImportedTask> firstTask(icalcomponent *master, const std::vector<icalcomponent *> &overrides,
    const DateTime &now, bool ours)
{
    CalendarReading reading;
    TasksFromEvent(master, overrides, {now, false}, reading);
    for (const ImportedTask &read : reading.tasks) {
        if (!read.occurrence)
            return read;
    }
    if (!reading.tasks.empty())
        return reading.tasks.front();
    if (ours && !reading.notes.empty())
        throw CalendarError(reading.notes.front());
    if (reading.pastAlarms > 0 && now != kLongAgo)
        return firstTask(master, overrides, kLongAgo, ours);
    return std::nullopt;
}

}  // namespace

std::string EventMapping::ItemOf(const Task &task, const std::string &uid, const std::optional<KeptOrigin> &kept,
    const DateTime &now) const
{
    if (kept)
        return PatchItem(*kept, task, now);
    EventWriter writer{LocalZone::Computer(), {now}};
    std::vector<ComponentPtr> events;
    events.push_back(writer.EventFromTask(task, uid));
    return writer.WriteCalendar(std::move(events));
}

ItemReading EventMapping::TaskOf(const std::string &item, std::string_view name, const DateTime &now) const
{
    ParsedCalendar parsed = ParseCalendar(item, name);
    ItemReading reading;
    reading.dropped = std::move(parsed.dropped);
    icalcomponent *calendar = firstCalendar(parsed.root.get());
    if (calendar == nullptr)
        throw CalendarError(std::string(name) + ": holds no calendar");
    icalcomponent *master = nullptr;
    std::vector<icalcomponent *> overrides;
    for (icalcomponent *child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child != nullptr;
         child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        if (!isItem(child))
            continue;
        if (icalcomponent_get_first_property(child, ICAL_RECURRENCEID_PROPERTY) != nullptr)
            overrides.push_back(child);
        else if (master == nullptr)
            master = child;
    }
    if (master == nullptr)
        return reading;
    const char *uid = icalcomponent_get_uid(master);
    reading.uid = uid != nullptr ? uid : "";
    if (IsOlderSyncItem(master)) {
        reading.task = TaskOfOlderSyncItem(master);
        reading.rewrite = true;
    } else {
        reading.outside = !WrittenHere(master);
        if (std::optional<ImportedTask> read = firstTask(master, overrides, now, !reading.outside)) {
            reading.task = std::move(read->task);
            reading.moment = FormatDateTime({*reading.task->date, *reading.task->time});
            reading.ringsOnItem = read->ringsOnItem;
            reading.ruleWords = read->ruleWords;
            if (read->ringsOnItem)
                reading.task->dueText = read->ruleWords;
            // Done on another client (RFC 9074): a one-time reminder is done here too.
            if (reading.task->repeat == Repeat::Once && AlarmAcknowledged(master))
                reading.task->active = false;
        }
    }
    return reading;
}

}  // namespace tockly::calendar
