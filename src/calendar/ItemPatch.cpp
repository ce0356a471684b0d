#include "calendar/ItemPatch.h"

#include <algorithm>
#include <array>

#include "calendar/CalendarError.h"
#include "calendar/CalendarFile.h"
#include "calendar/LocalZone.h"
#include "store/FieldText.h"
#include "store/TaskKinds.h"

namespace tockly::calendar {

namespace {

bool isItem(icalcomponent *component)
{
    const icalcomponent_kind kind = icalcomponent_isa(component);
    return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

// The master and its overrides.
std::vector<icalcomponent *> itemsOf(icalcomponent *calendar)
{
    std::vector<icalcomponent *> items;
    for (icalcomponent *child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child != nullptr;
         child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        if (isItem(child))
            items.push_back(child);
    }
    return items;
}

bool ringing(icalcomponent *alarm)
{
    const icalproperty *action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    const icalproperty_action kind = action != nullptr ? icalproperty_get_action(action) : ICAL_ACTION_NONE;
    return kind == ICAL_ACTION_DISPLAY || kind == ICAL_ACTION_AUDIO;
}

std::string textOf(icalcomponent *item, icalproperty_kind kind)
{
    icalproperty *property = icalcomponent_get_first_property(item, kind);
    const char *text = property != nullptr ? icalvalue_get_text(icalproperty_get_value(property)) : nullptr;
    return text != nullptr ? text : "";
}

// Sets a text property in place (its parameters stay), adds it, or removes it for an empty text.
void setText(icalcomponent *item, icalproperty_kind kind, const std::string &text)
{
    icalproperty *property = icalcomponent_get_first_property(item, kind);
    if (text.empty()) {
        if (property != nullptr) {
            icalcomponent_remove_property(item, property);
            icalproperty_free(property);
        }
        return;
    }
    if (property == nullptr) {
        property = icalproperty_new(kind);
        icalcomponent_add_property(item, property);
    }
    icalproperty_set_value(property, icalvalue_new_text(text.c_str()));
}

icaltimetype moved(icaltimetype time, int seconds)
{
    if (icaltime_is_null_time(time))
        return time;
    icaltimetype later = icaltime_add(time, icaldurationtype_from_int(seconds));
    later.is_date = time.is_date;
    return later;
}

// Moves every time property of this kind in the component by `seconds`.
void moveTimes(icalcomponent *component, icalproperty_kind kind, int seconds)
{
    for (icalproperty *property = icalcomponent_get_first_property(component, kind); property != nullptr;
         property = icalcomponent_get_next_property(component, kind)) {
        icalvalue *value = icalproperty_get_value(property);
        switch (icalvalue_isa(value)) {
        case ICAL_DATE_VALUE:
        case ICAL_DATETIME_VALUE:
            icalvalue_set_datetime(value, moved(icalvalue_get_datetime(value), seconds));
            break;
        case ICAL_DATETIMEPERIOD_VALUE: {
            icaldatetimeperiodtype period = icalvalue_get_datetimeperiod(value);
            period.time = moved(period.time, seconds);
            period.period.start = moved(period.period.start, seconds);
            period.period.end = moved(period.period.end, seconds);
            icalvalue_set_datetimeperiod(value, period);
            break;
        }
        default:
            break;
        }
    }
}

void moveItem(icalcomponent *master, const std::vector<icalcomponent *> &items, int seconds)
{
    constexpr std::array<icalproperty_kind, 5> kMasterTimes{ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY,
        ICAL_DUE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY};
    for (const icalproperty_kind kind : kMasterTimes)
        moveTimes(master, kind, seconds);
    // An override names the occurrence it replaces: that occurrence moved.
    for (icalcomponent *item : items) {
        if (item != master)
            moveTimes(item, ICAL_RECURRENCEID_PROPERTY, seconds);
    }
    for (icalcomponent *alarm = icalcomponent_get_first_component(master, ICAL_VALARM_COMPONENT); alarm != nullptr;
         alarm = icalcomponent_get_next_component(master, ICAL_VALARM_COMPONENT)) {
        icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (trigger == nullptr)
            continue;
        icaltriggertype value = icalproperty_get_trigger(trigger);
        if (icaltime_is_null_time(value.time))
            continue;  // relative: keeps its offset by itself
        value.time = moved(value.time, seconds);
        icalproperty_set_trigger(trigger, value);
    }
}

void acknowledge(icalcomponent *master, bool done, const icaltimetype &at)
{
    for (icalcomponent *alarm = icalcomponent_get_first_component(master, ICAL_VALARM_COMPONENT); alarm != nullptr;
         alarm = icalcomponent_get_next_component(master, ICAL_VALARM_COMPONENT)) {
        if (!ringing(alarm))
            continue;
        icalproperty *property = icalcomponent_get_first_property(alarm, ICAL_ACKNOWLEDGED_PROPERTY);
        if (done && property == nullptr)
            icalcomponent_add_property(alarm, icalproperty_new_acknowledged(at));
        if (!done && property != nullptr) {
            icalcomponent_remove_property(alarm, property);
            icalproperty_free(property);
        }
    }
}

}  // namespace

icaltimetype AcknowledgedMoment(const DateTime &due, const DateTime &now)
{
    return UtcOfLocal(std::max(due, now));
}

bool AlarmAcknowledged(icalcomponent *item)
{
    for (icalcomponent *alarm = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); alarm != nullptr;
         alarm = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT)) {
        if (ringing(alarm) && icalcomponent_get_first_property(alarm, ICAL_ACKNOWLEDGED_PROPERTY) != nullptr)
            return true;
    }
    return false;
}

std::string PatchItem(const KeptOrigin &kept, const Task &task, const DateTime &now)
{
    // Read as any item is: what libical cannot read is left out, not written back as its error marks.
    const ComponentPtr root = ParseCalendar(kept.text, "kept item").root;
    icalcomponent *calendar = root && icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT
        ? icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT)
        : root.get();
    const std::vector<icalcomponent *> items = calendar != nullptr ? itemsOf(calendar) : std::vector<icalcomponent *>{};
    icalcomponent *master = nullptr;
    for (icalcomponent *item : items) {
        if (master == nullptr && icalcomponent_get_first_property(item, ICAL_RECURRENCEID_PROPERTY) == nullptr)
            master = item;
    }
    if (master == nullptr)
        throw CalendarError("the kept item holds no event or to-do");

    if (task.title != OneLineText(textOf(master, ICAL_SUMMARY_PROPERTY)))
        setText(master, ICAL_SUMMARY_PROPERTY, task.title);
    const bool memo = task.kind && Describe(*task.kind).memo == MemoUse::Memo;
    if (memo && task.memo != MultiLineText(textOf(master, ICAL_DESCRIPTION_PROPERTY)))
        setText(master, ICAL_DESCRIPTION_PROPERTY, task.memo);
    if (task.date && task.time && !kept.moment.empty()) {
        try {
            const std::int64_t seconds = SecondsFromDateTime({*task.date, *task.time})
                - SecondsFromDateTime(ReadDateTime(kept.moment));
            if (seconds != 0)
                moveItem(master, items, static_cast<int>(seconds));
        } catch (const ConversionError &) {
            // A moment that does not read moves nothing.
        }
    }
    const bool acknowledged = AlarmAcknowledged(master);
    const bool once = task.repeat == Repeat::Once && task.date && task.time;
    if (!task.active && !acknowledged)
        acknowledge(master, true, AcknowledgedMoment(once ? DateTime{*task.date, *task.time} : now, now));
    else if (task.active && acknowledged && once)
        acknowledge(master, false, {});
    char *text = icalcomponent_as_ical_string_r(calendar);
    std::string written{text};
    icalmemory_free_buffer(text);
    return written;
}

}  // namespace tockly::calendar
