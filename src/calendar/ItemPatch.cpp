/*
 * Applies a task's changes to another program's kept VCALENDAR text, patching it instead of
 * writing a new one. The text is parsed, and the master (the first event or to-do without a
 * RECURRENCE-ID) is found along with its overrides. SUMMARY and DESCRIPTION are then updated where
 * they differ, and every time in the series is shifted by the gap between the task's moment and
 * the moment recorded when the item was read. Finally ACKNOWLEDGED is set or cleared on the
 * ringing alarms. A rule that pins days or times refuses the shift with a CalendarError, and in
 * that case no text is produced.
 */
#include "calendar/ItemPatch.h"

#include <algorithm>
#include <array>

#include "calendar/CalendarError.h"
#include "calendar/CalendarFile.h"
#include "calendar/LocalZone.h"
#include "calendar/RuleWords.h"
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
    // Only top-level children are collected, in file order; VTIMEZONEs and other components are
    // skipped but stay in the calendar.
    std::vector<icalcomponent *> items;
    for (icalcomponent *child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child != nullptr;
         child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        if (isItem(child))
            items.push_back(child);
    }
    return items;
}

// A kept item read as any item is: what libical cannot read is left out,
// not written back as its error marks.
struct KeptCalendar {
    // When the parsed root is not a VCALENDAR, the first VCALENDAR inside it is used. `root` owns
    // the whole tree, so the raw pointers are valid only while this object lives.
    explicit KeptCalendar(const std::string &text) : root(ParseCalendar(text, "kept item").root)
    {
        calendar = root && icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT
            ? icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT)
            : root.get();
        if (calendar != nullptr)
            items = itemsOf(calendar);
        for (icalcomponent *item : items) {
            // The master is the first item without a RECURRENCE-ID; later such items remain plain
            // entries in `items`.
            if (master == nullptr && icalcomponent_get_first_property(item, ICAL_RECURRENCEID_PROPERTY) == nullptr)
                master = item;
        }
        if (master == nullptr)
            throw CalendarError("the kept item holds no event or to-do");
    }

    ComponentPtr root;
    icalcomponent *calendar{nullptr};
    std::vector<icalcomponent *> items;
    icalcomponent *master{nullptr};
};

bool ringing(icalcomponent *alarm)
{
    const icalproperty *action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    // A missing ACTION counts as none, so only DISPLAY and AUDIO alarms are treated as ringing.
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
    // Removing a property does not free it in libical, hence the explicit free.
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
    // A null time, such as an absent UNTIL, stays null instead of becoming a real moment.
    if (icaltime_is_null_time(time))
        return time;
    icaltimetype later = icaltime_add(time, icaldurationtype_from_int(seconds));
    // This keeps a DATE as a DATE; a DATE moved by 86400 seconds is simply the next day.
    later.is_date = time.is_date;
    return later;
}

// Moves every time property of this kind in the component by `seconds`.
void moveTimes(icalcomponent *component, icalproperty_kind kind, int seconds)
{
    for (icalproperty *property = icalcomponent_get_first_property(component, kind); property != nullptr;
         property = icalcomponent_get_next_property(component, kind)) {
        icalvalue *value = icalproperty_get_value(property);
        // Value types other than DATE, DATE-TIME and DATE-TIME-PERIOD are left unchanged.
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

// Only the calendar fields are counted, so the time and zone do not affect the day number.
std::int64_t dayNumber(const icaltimetype &time)
{
    return DaysFromCivil(Date{time.year, time.month, time.day});
}

bool has(const short *values)
{
    // libical ends each BY array with ICAL_RECURRENCE_ARRAY_MAX, so an absent part has that marker
    // in its first slot.
    return values[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

// Moves a rule with its start: UNTIL by the same time, the weekdays by the
// days the start moved. A part that pins days or times the move cannot carry
// (an ordinal weekday, month or year days, week numbers, set positions,
// another month, hours or minutes, another calendar's days) refuses the move,
// so that no occurrence lands where the user did not put it.
void moveRule(icalproperty *property, int seconds, const icaltimetype &start, const icaltimetype &movedStart)
{
    icalrecurrencetype rule = icalproperty_get_rrule(property);
    // This is the difference in calendar days, which can be negative.
    const std::int64_t days = dayNumber(movedStart) - dayNumber(start);
    const bool otherTime = movedStart.hour != start.hour || movedStart.minute != start.minute
        || movedStart.second != start.second;
    bool ordinal = false;
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        ordinal = ordinal || icalrecurrencetype_day_position(rule.by_day[i]) != 0;
    const bool pinnedDays = ordinal || has(rule.by_month_day) || has(rule.by_year_day) || has(rule.by_week_no)
        || has(rule.by_set_pos) || rule.rscale != nullptr
        || (has(rule.by_month) && movedStart.month != start.month);
    const bool pinnedTimes = has(rule.by_hour) || has(rule.by_minute) || has(rule.by_second);
    if ((days != 0 && pinnedDays) || (otherTime && pinnedTimes))
        throw CalendarError("the item's rule cannot move to that moment");
    // The value lies between -6 and 6. Adding 7 below keeps the new weekday from going negative: a
    // move of -1 day turns MO into SU.
    const int weekdays = static_cast<int>(days % 7);
    if (weekdays == 0 && icaltime_is_null_time(rule.until))
        return;  // written as it was
    int count = 0;
    for (; count < ICAL_BY_DAY_SIZE && rule.by_day[count] != ICAL_RECURRENCE_ARRAY_MAX; ++count) {
        // libical numbers Sunday as 1. For a start moved by +2 days, MO (2) gives 1, then
        // (1+2+7)%7+1 is 4, which is WE, so MO,WE becomes WE,FR.
        const int weekday = static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[count])) - 1;  // Sunday 0
        rule.by_day[count] = static_cast<short>((weekday + weekdays + 7) % 7 + 1);
    }
    // In the week's order from Monday, as rules are usually written.
    std::sort(rule.by_day, rule.by_day + count, [](short one, short other) { return (one + 5) % 7 < (other + 5) % 7; });
    // UNTIL moves by exactly the same seconds as the start, so the last occurrence is kept.
    rule.until = moved(rule.until, seconds);
    icalproperty_set_rrule(property, rule);
}

void moveTriggers(icalcomponent *item, int seconds)
{
    for (icalcomponent *alarm = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); alarm != nullptr;
         alarm = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT)) {
        icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (trigger == nullptr)
            continue;
        icaltriggertype value = icalproperty_get_trigger(trigger);
        // An absolute trigger moves with the series, while a relative one follows its start by
        // itself.
        if (icaltime_is_null_time(value.time))
            continue;  // relative: keeps its offset by itself
        value.time = moved(value.time, seconds);
        icalproperty_set_trigger(trigger, value);
    }
}

void moveItem(icalcomponent *master, const std::vector<icalcomponent *> &items, int seconds)
{
    // Gathered before DTSTART is asked for: libical walks a component's
    // properties with one cursor.
    std::vector<icalproperty *> rules;
    for (icalproperty *rule = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY); rule != nullptr;
         rule = icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY))
        rules.push_back(rule);
    const icaltimetype start = icalcomponent_get_dtstart(master);
    for (icalproperty *rule : rules) {
        // The rules are moved against the old DTSTART before DTSTART itself moves; an item without
        // a DTSTART leaves its rules untouched.
        if (!icaltime_is_null_time(start))
            moveRule(rule, seconds, start, moved(start, seconds));
    }
    constexpr std::array<icalproperty_kind, 5> kMasterTimes{ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY,
        ICAL_DUE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY};
    for (const icalproperty_kind kind : kMasterTimes)
        moveTimes(master, kind, seconds);
    // An override names the occurrence it replaces, which moved; its own
    // moment moves with the series.
    constexpr std::array<icalproperty_kind, 4> kOverrideTimes{ICAL_RECURRENCEID_PROPERTY, ICAL_DTSTART_PROPERTY,
        ICAL_DTEND_PROPERTY, ICAL_DUE_PROPERTY};
    // For a task moved 3600 seconds later, each override's RECURRENCE-ID, start, end and absolute
    // triggers move an hour as well, so it still names an occurrence of the series.
    for (icalcomponent *item : items) {
        if (item == master)
            continue;
        for (const icalproperty_kind kind : kOverrideTimes)
            moveTimes(item, kind, seconds);
        moveTriggers(item, seconds);
    }
    moveTriggers(master, seconds);
}

// With `done`, an alarm that is already acknowledged keeps its original moment; without it, the
// property is removed. Alarms that do not ring are skipped.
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
    // The later of the two moments, in UTC. A due moment already past gives now, and one still
    // ahead gives the due moment.
    return UtcOfLocal(std::max(due, now));
}

bool AlarmAcknowledged(icalcomponent *item)
{
    // Only direct VALARMs of the item are checked, and any one acknowledged ringing alarm is
    // enough.
    for (icalcomponent *alarm = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); alarm != nullptr;
         alarm = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT)) {
        if (ringing(alarm) && icalcomponent_get_first_property(alarm, ICAL_ACKNOWLEDGED_PROPERTY) != nullptr)
            return true;
    }
    return false;
}

std::string KeptItemRuleWords(const std::string &text)
{
    const KeptCalendar read(text);
    // The second argument tells whether the item has overrides besides its master.
    return RuleWords(read.master, read.items.size() > 1);
}

std::string PatchItem(const KeptOrigin &kept, const Task &task, const DateTime &now)
{
    const KeptCalendar read(kept.text);
    icalcomponent *calendar = read.calendar;
    const std::vector<icalcomponent *> &items = read.items;
    icalcomponent *master = read.master;

    // The kept text is compared in the form a task holds, so an unchanged title leaves the
    // property and its parameters as they were.
    if (task.title != OneLineText(textOf(master, ICAL_SUMMARY_PROPERTY)))
        setText(master, ICAL_SUMMARY_PROPERTY, task.title);
    const bool memo = task.kind && Describe(*task.kind).memo == MemoUse::Memo;
    // Only memo kinds touch DESCRIPTION. An empty memo removes the property through setText.
    if (memo && task.memo != MultiLineText(textOf(master, ICAL_DESCRIPTION_PROPERTY)))
        setText(master, ICAL_DESCRIPTION_PROPERTY, task.memo);
    // The shift needs the task's date and time and the moment recorded at reading. From 09:00 to
    // 10:30 on the same day, seconds is 5400 and the whole series moves 90 minutes.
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
    // A task that is done or switched off gets acknowledged at its due moment when it is one-time,
    // and otherwise at now. Reopening clears the acknowledgement only for a one-time task, so an
    // acknowledged repeat stays as it was.
    if (!task.active && !acknowledged)
        acknowledge(master, true, AcknowledgedMoment(once ? DateTime{*task.date, *task.time} : now, now));
    else if (task.active && acknowledged && once)
        acknowledge(master, false, {});
    // The whole calendar is written, including components that are not items, such as its
    // VTIMEZONEs.
    char *text = icalcomponent_as_ical_string_r(calendar);
    std::string written{text};
    icalmemory_free_buffer(text);
    return written;
}

}  // namespace tockly::calendar
