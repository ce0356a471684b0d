/*
 * Builds one VEVENT per task, with a VALARM at its start, and wraps finished events into the text
 * of a VCALENDAR. EventFromTask first checks the task's parsed fields and writes its texts and the
 * program's X- properties. It then hands the start and recurrence to addOccurrences, which takes
 * either a Gregorian rule path or a lunar day-list path; the lunar path can clear `rings`, and
 * that flag decides whether an alarm is attached. The table of lunar days is built on first use
 * and reused for every later task of the same writer. WriteCalendar takes ownership of the events
 * and places VTIMEZONEs before all other components.
 */
#include "calendar/EventWriter.h"

#include <array>
#include <set>
#include <utility>

#include "calendar/CalendarError.h"
#include "calendar/ItemPatch.h"
#include "calendar/RepeatRules.h"
#include "calendar/TocklyProperties.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"

namespace tockly::calendar {

namespace {

// Multiplied by lunarYears to give the span of days handed to LunarDays; with the default of 10
// years that is 3660 days.
constexpr int kDaysPerYear = 366;

struct NamedRunMode {
    RunMode mode;
    std::string_view name;
};

// One table serves both directions, so RunModeName and RunModeFromName cannot disagree; names are
// matched exactly, case included.
constexpr std::array<NamedRunMode, 3> kRunModes{{
    {RunMode::Normal, "NORMAL"},
    {RunMode::Minimised, "MINIMISED"},
    {RunMode::Maximised, "MAXIMISED"},
}};

// Alarms ring with a sound, every other kind shows its popup first.
icalproperty_action alarmAction(TaskKind kind)
{
    return kind == TaskKind::Alarm ? ICAL_ACTION_AUDIO : ICAL_ACTION_DISPLAY;
}

// The component takes ownership of the property once it is added, so the caller must not free it.
void addText(icalcomponent *event, icalproperty *property, const std::string &text)
{
    icalproperty_set_value(property, icalvalue_new_text(text.c_str()));
    icalcomponent_add_property(event, property);
}

// The trigger has a null time and a null duration, so it is relative with a zero offset and rings
// at the event's start. It dereferences task.kind, so the kind must already be checked, as
// EventFromTask does.
ComponentPtr alarmAtStart(const Task &task)
{
    ComponentPtr alarm{icalcomponent_new_valarm()};
    icalcomponent_add_property(alarm.get(), icalproperty_new_action(alarmAction(*task.kind)));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    icalcomponent_add_property(alarm.get(), icalproperty_new_trigger(trigger));
    // A display alarm must carry a text; the title is what the popup shows.
    addText(alarm.get(), icalproperty_new(ICAL_DESCRIPTION_PROPERTY), task.title);
    return alarm;
}

// The prefix of every CalendarError about a task, for example id 7 titled Tea gives "task 7
// (Tea)".
std::string named(const Task &task)
{
    return "task " + std::to_string(task.id) + " (" + task.title + ")";
}

}  // namespace

// The value is written as TEXT under the given X- name, the form used for every program-specific
// property.
void AddExtension(icalcomponent *event, const char *name, std::string_view value)
{
    icalproperty *property = icalproperty_new(ICAL_X_PROPERTY);
    icalproperty_set_x_name(property, name);
    addText(event, property, std::string(value));
}

// A mode missing from the table yields an empty view, which AddExtension then writes as an empty
// value.
std::string_view RunModeName(RunMode mode)
{
    for (const auto &known : kRunModes) {
        if (known.mode == mode)
            return known.name;
    }
    return {};
}

// Unknown or differently cased names give nullopt, so the caller decides what an unreadable run
// mode means.
std::optional<RunMode> RunModeFromName(std::string_view name)
{
    for (const auto &known : kRunModes) {
        if (known.name == name)
            return known.mode;
    }
    return std::nullopt;
}

EventWriter::EventWriter(LocalZone zone, ExportOptions options) : m_zone{std::move(zone)}, m_options{options}
{
}

// Built only when a lunar task needs day lists, so exports without such tasks never build it. It
// starts at the export day and covers lunarYears times 366 days. This is not const because it
// fills the cache.
const LunarDays &EventWriter::lunarDays()
{
    if (!m_lunarDays)
        m_lunarDays = std::make_unique<LunarDays>(m_options.now.date, m_options.lunarYears * kDaysPerYear);
    return *m_lunarDays;
}

// Every DTSTART and RDATE passes through here, so the zone can name itself on the time before the
// property joins the event.
void EventWriter::addTime(icalcomponent *event, icalproperty *property) const
{
    m_zone.nameProperty(property);
    icalcomponent_add_property(event, property);
}

ComponentPtr EventWriter::EventFromTask(const Task &task, const std::string &uid)
{
    // These checks run before anything is built, because Describe, alarmAction and addOccurrences
    // all dereference these optionals.
    if (!task.kind)
        throw CalendarError(named(task) + ": kind '" + TextsOf(task).kind + "' is none of the five");
    if (!task.date || !task.time || !task.repeat)
        throw CalendarError(named(task) + ": its date, time or repeat does not read");
    const KindDescriptor &kind = Describe(*task.kind);

    ComponentPtr event{icalcomponent_new_vevent()};
    icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.c_str()));
    // DTSTAMP is the export moment in UTC, the same for every event this writer makes.
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(UtcOfLocal(m_options.now)));
    addText(event.get(), icalproperty_new(ICAL_SUMMARY_PROPERTY), task.title);
    // Program kinds keep a file path in the memo, which goes to X-TOCKLY-PROGRAM below instead of
    // DESCRIPTION.
    if (kind.memo == MemoUse::Memo && !task.memo.empty())
        addText(event.get(), icalproperty_new(ICAL_DESCRIPTION_PROPERTY), task.memo);
    addText(event.get(), icalproperty_new(ICAL_CATEGORIES_PROPERTY), std::string(kind.storedName));
    AddExtension(event.get(), kRepeatProperty, RepeatName(*task.repeat));
    if (task.calendar == CalendarKind::Lunar)
        AddExtension(event.get(), kCalendarProperty, kLunarValue);
    if (kind.memo == MemoUse::ProgramPath) {
        AddExtension(event.get(), kProgramProperty, task.memo);
        // A run mode is written only for program kinds, and only when the task has one.
        if (task.runMode)
            AddExtension(event.get(), kRunModeProperty, RunModeName(*task.runMode));
    }
    // This stays true unless addOccurrences finds no lunar day due in the covered years.
    bool rings = true;
    addOccurrences(event.get(), task, rings);
    const bool once = *task.repeat == Repeat::Once;
    // A repeat switched off rings nowhere; RFC 9074 has no word for it but ours.
    if (!task.active && !once)
        AddExtension(event.get(), kStatusProperty, kExpiredValue);
    // An active task always gets an alarm, and so does a one-time reminder that is done. A repeat
    // that is switched off gets EXPIRED above and no alarm.
    if (rings && (task.active || once)) {
        ComponentPtr alarm = alarmAtStart(task);
        // A done reminder: acknowledged, so that no client rings it again.
        if (!task.active) {
            // The due moment is read back from the DTSTART just written, as local wall time. It is
            // acknowledged at the later of that moment and the export moment.
            const DateTime due = LocalWallTime(icalcomponent_get_dtstart(event.get()));
            icalcomponent_add_property(alarm.get(), icalproperty_new_acknowledged(AcknowledgedMoment(due, m_options.now)));
        }
        // The event now owns the alarm; release keeps the unique pointer from freeing it.
        icalcomponent_add_component(event.get(), alarm.release());
    }
    return event;
}

ComponentPtr EventWriter::EventFromLinkedTask(const Task &task, const CalendarLink &link)
{
    // The UID joins the item's UID and the moment with a slash, for example "abc" and "m" give
    // "abc/m", so tasks read from one item stay distinct while their moments differ.
    ComponentPtr event = EventFromTask(task, link.uid + "/" + link.moment);
    AddExtension(event.get(), kItemProperty, link.uid);
    AddExtension(event.get(), kMomentProperty, link.moment);
    // TRUE is written only when the link stands for a single occurrence; otherwise the property is
    // left out.
    if (link.occurrence)
        AddExtension(event.get(), kOccurrenceProperty, kTrueValue);
    return event;
}

void EventWriter::addOccurrences(icalcomponent *event, const Task &task, bool &rings)
{
    const Repeat repeat = *task.repeat;
    const TimeOfDay time = *task.time;
    const std::string storedDate = TextsOf(task).date;
    // Gregorian tasks, and hourly or daily repeats of either calendar, take the rule path. Only
    // lunar weekly, monthly, yearly and one-time tasks need the lunar day list.
    const bool calendarDays = task.calendar == CalendarKind::Gregorian || repeat == Repeat::Hourly
        || repeat == Repeat::Daily;
    if (calendarDays) {
        // A one-time task keeps its stored date. A repeat is anchored by AnchorDay relative to the
        // export day.
        const Date start = repeat == Repeat::Once ? *task.date : AnchorDay(repeat, *task.date, m_options.now.date);
        addTime(event, icalproperty_new_dtstart(m_zone.timeOf({start, time})));
        // The stored date text is kept only when DTSTART's date differs from it, so reading back
        // can restore the exact date.
        if (FormatDate(start) != storedDate)
            AddExtension(event, kDateProperty, storedDate);
        // An empty rule adds nothing, so the event has the single occurrence at DTSTART.
        if (const std::string rule = GregorianRule(repeat, start); !rule.empty())
            icalcomponent_add_property(event, icalproperty_new_from_string(("RRULE:" + rule).c_str()));
        return;
    }
    // Lunar days, as our calendar counts them.
    AddExtension(event, kDateProperty, storedDate);
    std::vector<Date> days;
    try {
        days = lunarDays().DueDays(repeat, storedDate);
    } catch (const ConversionError &error) {
        // The conversion failure is rethrown as a CalendarError that names the task, as
        // EventFromTask promises.
        throw CalendarError(named(task) + ": " + error.what());
    }
    if (days.empty()) {
        // Nothing to ring in these years: a start the day before, no alarm.
        addTime(event, icalproperty_new_dtstart(m_zone.timeOf({CivilFromDays(DaysFromCivil(m_options.now.date) - 1), time})));
        rings = false;
        return;
    }
    // The first due day becomes DTSTART. With days d0, d1 and d2, the event gets DTSTART d0 and
    // RDATEs d1 and d2, unless a Chinese rule replaces the list.
    addTime(event, icalproperty_new_dtstart(m_zone.timeOf({days.front(), time})));
    if (m_options.chineseRules) {
        // The rule is derived from the task's stored date, not from the first due day. An empty
        // rule falls back to the RDATE list.
        if (const std::string rule = ChineseRule(repeat, *task.date); !rule.empty()) {
            icalcomponent_add_property(event, icalproperty_new_from_string(("RRULE:" + rule).c_str()));
            return;
        }
    }
    for (std::size_t i = 1; i < days.size(); ++i) {
        icaldatetimeperiodtype date{};
        date.time = m_zone.timeOf({days[i], time});
        // A null period makes the RDATE a DATE-TIME value rather than a PERIOD.
        date.period = icalperiodtype_null_period();
        addTime(event, icalproperty_new_rdate(date));
    }
}

// Takes the events by value and owns them; every one is either added to the calendar or freed
// before returning.
std::string EventWriter::WriteCalendar(std::vector<ComponentPtr> events) const
{
    ComponentPtr calendar{icalcomponent_new_vcalendar()};
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // Holds the TZIDs already written, so each zone appears once.
    std::set<std::string> zones;
    if (ComponentPtr zone = m_zone.vtimezone()) {
        zones.insert(m_zone.name());
        icalcomponent_add_component(calendar.get(), zone.release());
    }
    // The first pass moves in only VTIMEZONEs, the first one of each TZID. Duplicates and zones
    // without a TZID are freed, leaving null pointers behind.
    for (ComponentPtr &event : events) {
        if (icalcomponent_isa(event.get()) != ICAL_VTIMEZONE_COMPONENT)
            continue;
        const icalproperty *tzid = icalcomponent_get_first_property(event.get(), ICAL_TZID_PROPERTY);
        if (tzid != nullptr && zones.insert(icalproperty_get_tzid(tzid)).second)
            icalcomponent_add_component(calendar.get(), event.release());
        else
            event.reset();
    }
    // The second pass adds whatever is still owned, in the input order, so every event follows the
    // zones.
    for (ComponentPtr &event : events) {
        if (event)
            icalcomponent_add_component(calendar.get(), event.release());
    }
    // The _r variant returns a buffer the caller owns, so it is copied into a std::string and then
    // freed.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    std::string written{text};
    icalmemory_free_buffer(text);
    return written;
}

}  // namespace tockly::calendar
