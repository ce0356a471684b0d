/*
 * Reads a calendar event in the sync's older form back into a task. IsOlderSyncItem recognises the
 * form by any X property with the X-TOCKLY-SYNC- prefix. TaskOfOlderSyncItem takes the first
 * DISPLAY or AUDIO alarm, copies the six known properties into a TaskRecord through a table of
 * member pointers, and works out the moment that alarm rings at. While the stored kind, repeat,
 * date and time still agree with that moment they are kept; otherwise the task is rebuilt from the
 * alarm and the event's RRULE. Title, memo, run mode and status then follow from the kind, and
 * TaskFromRecord makes the result.
 */
#include "calendar/OlderSyncItem.h"

#include <array>
#include <cstring>

#include "calendar/CalendarError.h"
#include "calendar/LocalZone.h"
#include "calendar/RepeatRules.h"
#include "store/DueText.h"
#include "store/FieldText.h"
#include "store/TaskKinds.h"
#include "store/TaskRecord.h"
#include "store/TaskRow.h"

namespace tockly::calendar {

namespace {

// Pairs a property name with the TaskRecord string it fills, so one loop over kTaskProperties
// reads every field.
struct TaskProperty {
    const char *name;
    std::string TaskRecord::*field;
};

constexpr std::array<TaskProperty, 6> kTaskProperties{{
    {"X-TOCKLY-SYNC-KIND", &TaskRecord::kind},
    {"X-TOCKLY-SYNC-CALENDAR", &TaskRecord::calendar},
    {"X-TOCKLY-SYNC-REPEAT", &TaskRecord::repeat},
    {"X-TOCKLY-SYNC-DATE", &TaskRecord::date},
    {"X-TOCKLY-SYNC-TIME", &TaskRecord::time},
    {"X-TOCKLY-SYNC-RUN-MODE", &TaskRecord::runMode},
}};

// A repeating stored code; none for a one-time task and a code that does not read.
std::optional<Repeat> repeatOf(const std::string &code)
{
    // Only a single digit from 1 to 6 reads; "1" gives the one-time repeat, which comes back as
    // none just as "12" or "a" does.
    if (code.size() != 1 || code[0] < '1' || code[0] > '6')
        return std::nullopt;
    const std::optional<Repeat> repeat = RepeatFromCode(code[0] - '0');
    return repeat == Repeat::Once ? std::nullopt : repeat;
}

// The first VALARM whose ACTION is DISPLAY or AUDIO; an alarm without ACTION counts as NONE and,
// like EMAIL, is passed over.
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

// An absolute TRIGGER is used as it stands. A relative one is an offset in seconds from DTSTART,
// or from DTEND with RELATED=END, so -PT15M on a 09:00 start gives 08:45. Both are converted to
// local wall time.
DateTime alarmMoment(icalcomponent *event, icalcomponent *alarm)
{
    icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (trigger == nullptr)
        throw CalendarError("an alarm without TRIGGER");
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    if (!icaltime_is_null_time(value.time))
        return LocalWallTime(value.time);
    const icalparameter *related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
    const bool fromEnd = related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END;
    const icaltimetype base = fromEnd ? icalcomponent_get_dtend(event) : icalcomponent_get_dtstart(event);
    if (icaltime_is_null_time(base))
        throw CalendarError(fromEnd ? "an alarm after an end the event does not have"
                                    : "an alarm on a start the event does not have");
    return AddSeconds(LocalWallTime(base), icaldurationtype_as_int(value.duration));
}

// The getter is passed in so one lookup serves SUMMARY and DESCRIPTION; the result is empty when
// the property or its text is missing.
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
    // Any EXDATE or RDATE, or no RRULE at all, falls back to "1", and a rule RepeatOfGregorianRule
    // cannot map gives the one-time code as well.
    const icalproperty *property = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (property == nullptr || icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) != nullptr
        || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr)
        return "1";
    const icaltimetype start = icalcomponent_get_dtstart(event);
    const std::optional<Repeat> repeat
        = RepeatOfGregorianRule(icalproperty_get_rrule(property), {start.year, start.month, start.day});
    return std::to_string(RepeatCode(repeat.value_or(Repeat::Once)));
}

}  // namespace

bool IsOlderSyncItem(icalcomponent *event)
{
    for (icalproperty *property = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); property != nullptr;
         property = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const char *name = icalproperty_get_x_name(property);
        // 14 is the length of the prefix, so any X-TOCKLY-SYNC- property counts, not only the six
        // read below.
        if (name != nullptr && std::strncmp(name, "X-TOCKLY-SYNC-", 14) == 0)
            return true;
    }
    return false;
}

std::optional<Task> TaskOfOlderSyncItem(icalcomponent *event)
{
    // Without a ringing alarm there is no moment to ring at, so the event yields no task.
    icalcomponent *alarm = ringingAlarm(event);
    if (alarm == nullptr)
        return std::nullopt;
    TaskRecord task;
    for (icalproperty *property = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); property != nullptr;
         property = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const char *name = icalproperty_get_x_name(property);
        const char *value = icalproperty_get_x(property);
        // A property that appears twice is assigned twice, so its last value stays; names outside
        // the table match no entry.
        for (const TaskProperty &known : kTaskProperties) {
            if (name != nullptr && value != nullptr && std::strcmp(name, known.name) == 0)
                task.*known.field = OneLineText(value);
        }
    }
    // Computed before anything is judged, so an alarm without a usable TRIGGER or base throws
    // CalendarError here.
    const DateTime moment = alarmMoment(event, alarm);
    std::optional<TaskKind> kind = KindFromStoredName(task.kind);
    if (!kind)
        task.kind.clear();
    // Ours means a known kind and a repeat code from 1 to 6.
    const bool ours = kind && (repeatOf(task.repeat) || task.repeat == "1");
    // A lunar task's stored date is not compared with the alarm's Gregorian date; only its time
    // is. A stored time that no longer equals the alarm's time leaves the task unrestored, and its
    // date and time become the alarm's.
    const bool restored = ours && (task.calendar == "农历" || task.date == FormatDate(moment.date))
        && task.time == FormatTime(moment.time);
    if (!restored) {
        // Moved elsewhere: the alarm's moment rules.
        if (!kind) {
            kind = TaskKind::Schedule;
            task.kind = Describe(*kind).storedName;
        }
        // From here the task is Gregorian, and its repeat comes from the event's RRULE, not the
        // stored code.
        task.calendar = "阳历";
        task.repeat = plainRepeat(event);
        task.date = FormatDate(moment.date);
        task.time = FormatTime(moment.time);
    }
    try {
        // A date, time or repeat code that does not read throws from ReadDate, ReadTime or
        // std::stoi; any such exception becomes a CalendarError naming the three fields.
        task.dueText = ComposeDueText(ReadDate(task.date), ReadTime(task.time), std::stoi(task.repeat));
    } catch (const std::exception &) {
        throw CalendarError("the item's task properties do not read: " + task.date + " " + task.time + " repeat "
            + task.repeat);
    }
    task.title = OneLineText(textOf(event, ICAL_SUMMARY_PROPERTY, icalproperty_get_summary));
    const std::string description = textOf(event, ICAL_DESCRIPTION_PROPERTY, icalproperty_get_description);
    const KindDescriptor &described = Describe(*kind);
    const bool program = described.memo == MemoUse::ProgramPath;
    // The kind decides the memo: none, one line for a program path, or the description's full
    // lines.
    task.memo = described.memo == MemoUse::None ? std::string()
        : program                                  ? OneLineText(description)
                                                   : MultiLineText(description);
    // A program kind keeps a stored run mode of 1, 2 or 3 and otherwise gets "1"; every other kind
    // gets an empty run mode.
    if (!program || (task.runMode != "1" && task.runMode != "2" && task.runMode != "3"))
        task.runMode = program ? "1" : "";
    const bool acknowledged = icalcomponent_get_first_property(alarm, ICAL_ACKNOWLEDGED_PROPERTY) != nullptr;
    // A program or a shutdown from a server is kept expired: it never acts on its own.
    const bool acts = described.whenDue != DueAction::Reminder;
    // Status is "1" for kinds that act when due. A reminder gets "1" only when it is one-time and
    // its alarm was acknowledged, so a repeating reminder stays "0" even when acknowledged.
    task.status = acts || (acknowledged && task.repeat == "1") ? "1" : "0";
    return TaskFromRecord(task);
}

}  // namespace tockly::calendar
