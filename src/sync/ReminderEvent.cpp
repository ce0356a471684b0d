/*
 * Maps a task to one iCalendar text and back, with kTaskProperties as the shared link between both
 * directions. ItemOf builds a VCALENDAR with the computer's zone and one VEVENT holding a single
 * VALARM at its start, and writes each non-empty listed field as an X-property. TaskOf takes the
 * first VEVENT and its first ringing alarm, reads those properties back, and trusts them only
 * while they still agree with the alarm's moment; otherwise the alarm and the rule decide date,
 * time and repeat. Memo, run mode and status are then set from the kind's descriptor.
 */
#include "sync/ReminderEvent.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "calendar/CalendarError.h"
#include "calendar/IcalPointers.h"
#include "calendar/LocalZone.h"
#include "calendar/RepeatRules.h"
#include "calendar/TocklyProperties.h"
#include "store/DueText.h"
#include "store/FieldText.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"

namespace tockly::sync {

namespace {

using calendar::CalendarError;
using calendar::ComponentPtr;

// The X- properties that restore a task exactly, with the field each carries.
struct TaskProperty {
    const char *name;
    std::string TaskRecord::*field;
};

// ItemOf and TaskOf both walk this table through member pointers, so a field added here is written
// and read back with no other change.
constexpr std::array<TaskProperty, 6> kTaskProperties{{
    {"X-TOCKLY-SYNC-KIND", &TaskRecord::kind},
    {"X-TOCKLY-SYNC-CALENDAR", &TaskRecord::calendar},
    {"X-TOCKLY-SYNC-REPEAT", &TaskRecord::repeat},
    {"X-TOCKLY-SYNC-DATE", &TaskRecord::date},
    {"X-TOCKLY-SYNC-TIME", &TaskRecord::time},
    {"X-TOCKLY-SYNC-RUN-MODE", &TaskRecord::runMode},
}};

// The property is made with its value, then named; once added, the component owns it.
void addX(icalcomponent *component, const char *name, const std::string &value)
{
    icalproperty *property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(component, property);
}

// The program's repeat of a stored repeat code; none for a one-time task and a code that does not read.
std::optional<Repeat> repeatOf(const std::string &code)
{
    // A code of any length but one character is refused before stoi, and a non-digit that stoi
    // rejects is caught below; a one-time code also gives none, so a value means a real repeat.
    if (code.size() != 1)
        return std::nullopt;
    try {
        const std::optional<Repeat> repeat = RepeatFromCode(std::stoi(code));
        return repeat == Repeat::Once ? std::nullopt : repeat;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

icalcomponent *firstEvent(icalcomponent *root)
{
    if (icalcomponent_isa(root) == ICAL_VEVENT_COMPONENT)
        return root;
    return icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
}

// Only the first alarm whose ACTION is DISPLAY or AUDIO counts; others, and an alarm with no
// ACTION (read as NONE), are passed over, so an item with only those yields no task.
icalcomponent *ringingAlarm(icalcomponent *event)
{
    for (icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm != nullptr;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        const icalproperty *action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
        const icalproperty_action kind = action ? icalproperty_get_action(action) : ICAL_ACTION_NONE;
        if (kind == ICAL_ACTION_DISPLAY || kind == ICAL_ACTION_AUDIO)
            return alarm;
    }
    return nullptr;
}

// The local moment the alarm rings at.
DateTime alarmMoment(icalcomponent *event, icalcomponent *alarm)
{
    icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (trigger == nullptr)
        throw CalendarError("an alarm without TRIGGER");
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    // An absolute trigger sets the moment itself; a relative one has a null time and is resolved
    // against DTSTART, or DTEND under RELATED=END.
    if (!icaltime_is_null_time(value.time))
        return calendar::LocalWallTime(value.time);
    const icalparameter *related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
    const bool fromEnd = related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END;
    const icaltimetype base = fromEnd ? icalcomponent_get_dtend(event) : icalcomponent_get_dtstart(event);
    if (icaltime_is_null_time(base))
        throw CalendarError(fromEnd ? "an alarm after an end the event does not have"
                                    : "an alarm on a start the event does not have");
    // Example: DTSTART at 09:00 local and TRIGGER:-PT15M give -900 seconds, so the alarm rings at
    // 08:45; ItemOf's zero-length trigger gives the start itself.
    return AddSeconds(calendar::LocalWallTime(base), icaldurationtype_as_int(value.duration));
}

// A text property's value, unescaped.
std::string textOf(icalcomponent *component, icalproperty_kind kind, const char *(*read)(const icalproperty *))
{
    const icalproperty *property = icalcomponent_get_first_property(component, kind);
    const char *text = property ? read(property) : nullptr;
    return text ? text : "";
}

// The stored repeat code of the item's rule where the program rings on
// exactly its days, else "1": it rings once, at the first alarm.
std::string plainRepeat(icalcomponent *event)
{
    const icalproperty *property = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    // Any EXDATE or RDATE makes the occurrences differ from the bare rule, so such an item, like
    // one without RRULE, rings once; a rule RepeatOfGregorianRule cannot map also falls back to
    // Once.
    if (property == nullptr || icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) != nullptr
        || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr)
        return "1";
    const icaltimetype start = icalcomponent_get_dtstart(event);
    const std::optional<Repeat> repeat
        = calendar::RepeatOfGregorianRule(icalproperty_get_rrule(property), {start.year, start.month, start.day});
    return std::to_string(RepeatCode(repeat.value_or(Repeat::Once)));
}

}  // namespace

std::string ReminderEvent::ItemOf(const TaskRecord &task, const std::string &uid, const DateTime &now) const
{
    const Date date = ReadDate(task.date);
    const TimeOfDay time = ReadTime(task.time);
    const calendar::LocalZone zone = calendar::LocalZone::Computer();
    // A lunar task gets no RRULE below: its repeat travels only in the X-properties.
    const bool lunar = task.calendar == "农历";

    // The event and alarm are owned by root once added and are freed with it; the VTIMEZONE is
    // released into it for the same reason.
    ComponentPtr root{icalcomponent_new(ICAL_VCALENDAR_COMPONENT)};
    icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(root.get(), icalproperty_new_prodid(calendar::kProductId));
    if (ComponentPtr timezone = zone.vtimezone())
        icalcomponent_add_component(root.get(), timezone.release());

    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_component(root.get(), event);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(calendar::UtcOfLocal(now)));
    icalcomponent_add_property(event, icalproperty_new_summary(task.title.c_str()));
    if (!task.memo.empty())
        icalcomponent_add_property(event, icalproperty_new_description(task.memo.c_str()));
    icalcomponent_add_property(event, icalproperty_new_categories(task.kind.c_str()));
    // TZID is added only when timeOf left none, so DTSTART never carries two.
    icalproperty *start = icalproperty_new_dtstart(zone.timeOf({date, time}));
    if (!zone.name().empty() && icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER) == nullptr)
        icalproperty_add_parameter(start, icalparameter_new_tzid(zone.name().c_str()));
    icalcomponent_add_property(event, start);
    if (const std::optional<Repeat> repeat = repeatOf(task.repeat); repeat && !lunar)
        icalcomponent_add_property(event,
            icalproperty_new_rrule(icalrecurrencetype_from_string(calendar::GregorianRule(*repeat, date).c_str())));
    for (const TaskProperty &property : kTaskProperties) {
        if (!(task.*property.field).empty())
            addX(event, property.name, task.*property.field);
    }

    icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(
        KindFromStoredName(task.kind) == TaskKind::Alarm ? ICAL_ACTION_AUDIO : ICAL_ACTION_DISPLAY));
    // A relative trigger of zero length: the alarm rings at DTSTART, which alarmMoment reads back
    // as the task's moment.
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(task.title.c_str()));
    // Only a done one-time task is marked; TaskOf reads the mark as done only for a one-time
    // repeat too.
    if (task.status == "1" && task.repeat == "1")
        icalcomponent_add_property(alarm, icalproperty_new_acknowledged(calendar::UtcOfLocal(now)));
    icalcomponent_add_component(event, alarm);

    // The _r call returns a buffer the caller owns: copied, then freed.
    char *text = icalcomponent_as_ical_string_r(root.get());
    std::string result = text;
    std::free(text);
    return result;
}

std::optional<TaskRecord> ReminderEvent::TaskOf(const std::string &item) const
{
    ComponentPtr root{icalparser_parse_string(item.c_str())};
    if (!root)
        throw CalendarError("no iCalendar text");
    icalcomponent *event = firstEvent(root.get());
    if (event == nullptr)
        return std::nullopt;
    icalcomponent *alarm = ringingAlarm(event);
    if (alarm == nullptr)
        return std::nullopt;

    TaskRecord task;
    for (icalproperty *property = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); property != nullptr;
         property = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const char *name = icalproperty_get_x_name(property);
        const char *value = icalproperty_get_x(property);
        // Only names in the table are taken, each value folded to one line; other X-properties are
        // ignored.
        for (const TaskProperty &known : kTaskProperties) {
            if (name != nullptr && value != nullptr && std::strcmp(name, known.name) == 0)
                task.*known.field = OneLineText(value);
        }
    }
    const DateTime moment = alarmMoment(event, alarm);
    // An unknown kind name is cleared, which also makes the item count as not restored below.
    std::optional<TaskKind> kind = KindFromStoredName(task.kind);
    if (!kind)
        task.kind.clear();
    const bool ours = kind && (repeatOf(task.repeat) || task.repeat == "1");
    // Example: properties holding 08:00 while the alarm now rings at 09:30 fail the match, so
    // date, time and repeat come from the alarm and its rule, and the calendar becomes the solar
    // one. A lunar task is matched on its time alone.
    const bool restored = ours && (task.calendar == "农历" || task.date == FormatDate(moment.date))
        && task.time == FormatTime(moment.time);
    if (!restored) {
        // Written or moved elsewhere: the alarm's moment rules.
        if (!kind) {
            kind = TaskKind::Schedule;
            task.kind = Describe(*kind).storedName;
        }
        task.calendar = "阳历";
        task.repeat = plainRepeat(event);
        task.date = FormatDate(moment.date);
        task.time = FormatTime(moment.time);
    }
    try {
        // A repeat code stoi cannot read, or date and time texts that do not read, surface as one
        // CalendarError naming all three texts.
        task.dueText = ComposeDueText(ReadDate(task.date), ReadTime(task.time), std::stoi(task.repeat));
    } catch (const std::exception &) {
        throw CalendarError("the item's task properties do not read: " + task.date + " " + task.time
            + " repeat " + task.repeat);
    }
    task.title = OneLineText(textOf(event, ICAL_SUMMARY_PROPERTY, icalproperty_get_summary));
    const std::string description = textOf(event, ICAL_DESCRIPTION_PROPERTY, icalproperty_get_description);
    // kind holds a value here: a restored item needed a known kind, and the branch above set
    // Schedule otherwise.
    const KindDescriptor &described = Describe(*kind);
    const bool program = described.memo == MemoUse::ProgramPath;
    task.memo = described.memo == MemoUse::None ? std::string()
        : program                                  ? OneLineText(description)
                                                   : MultiLineText(description);
    // A program task keeps a run mode of 1, 2 or 3 and falls back to 1; every other kind has it
    // emptied.
    if (!program || (task.runMode != "1" && task.runMode != "2" && task.runMode != "3"))
        task.runMode = program ? "1" : "";
    const bool acknowledged = icalcomponent_get_first_property(alarm, ICAL_ACKNOWLEDGED_PROPERTY) != nullptr;
    // A program or a shutdown from a server is kept expired: it never acts on its own.
    const bool acts = described.whenDue != DueAction::Reminder;
    // Status is 1 for any kind whose due action is not Reminder, and for an acknowledged one-time
    // reminder; else 0.
    task.status = acts || (acknowledged && task.repeat == "1") ? "1" : "0";
    return task;
}

}  // namespace tockly::sync
