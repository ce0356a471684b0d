/*
 * Turns the alarms of calendar items into tasks and adds them to a CalendarReading. One ItemReader
 * reads each master item with its overrides: readTexts fills the title, memo and UID, then read()
 * picks a path. The item is read back as the program's own task (readOwn), skipped when finished,
 * read as one-time reminders (readOnce), read as one repeating task after checking it against the
 * item's own expansion (readRepeat, readLunarRepeat), or read as a task that rings on the item
 * (readRinging). TasksFromCalendar matches overrides to masters by UID, reads orphan overrides
 * last, and records the items kept whole. One ZoneKeeping is shared across these readers so that
 * each zone is sampled only once.
 */
#include "calendar/EventReader.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>

#include "calendar/EventWriter.h"
#include "calendar/IcalMoments.h"
#include "calendar/IcalPointers.h"
#include "calendar/ItemPatch.h"
#include "calendar/ItemMoments.h"
#include "calendar/ItemRings.h"
#include "calendar/OutsideItems.h"
#include "calendar/RepeatRules.h"
#include "calendar/RuleWords.h"
#include "calendar/TocklyProperties.h"
#include "lunar/DateCn.h"
#include "scheduler/TaskOccurrences.h"
#include "store/FieldText.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/UpcomingGrid.h"

namespace tockly::calendar {

namespace {

// A repeating item that starts further out is read as its occurrences (none yet).
constexpr int kFurthestStartDays = 400;
// Hourly repeats are compared with the item's alarms over this many days instead of
// kFurthestStartDays.
constexpr int kHourlyCheckDays = 30;
// Title given to an item whose SUMMARY is empty.
constexpr std::string_view kUntitled = "日历提醒";

// Value of the first X- property with exactly this name; nullopt when there is none, so callers
// can tell an absent property from an empty one.
std::optional<std::string> extension(icalcomponent *item, const char *name)
{
    for (icalproperty *property = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); property != nullptr;
         property = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
        if (std::string_view(icalproperty_get_x_name(property)) == name) {
            const char *value = icalproperty_get_value_as_string(property);
            // A text value comes escaped; the reader's own unescaping is icalvalue_get_text.
            const icalvalue *typed = icalproperty_get_value(property);
            if (icalvalue_isa(typed) == ICAL_TEXT_VALUE)
                return std::string(icalvalue_get_text(typed));
            return std::string(value != nullptr ? value : "");
        }
    }
    return std::nullopt;
}

// The ringing alarms of a component; the others counted into the reading.
std::vector<ItemAlarm> alarmsOf(icalcomponent *item, CalendarReading &reading)
{
    // AlarmsOf fills this with counts of the non-ringing actions; each count is added both under
    // its action and to the total.
    std::map<std::string, int> others;
    std::vector<ItemAlarm> alarms = AlarmsOf(item, &others);
    for (const auto &[action, count] : others) {
        reading.otherActions[action] += count;
        reading.otherAlarms += count;
    }
    return alarms;
}

// A CANCELLED or COMPLETED status, or any COMPLETED property even without such a status, marks the
// item finished.
bool finished(icalcomponent *item)
{
    const icalproperty_status status = icalcomponent_get_status(item);
    return status == ICAL_STATUS_CANCELLED || status == ICAL_STATUS_COMPLETED
        || icalcomponent_get_first_property(item, ICAL_COMPLETED_PROPERTY) != nullptr;
}

// The kind a category names, else an alarm for a sound, a reminder for a popup.
TaskKind kindOf(icalcomponent *item, const std::vector<ItemAlarm> &alarms)
{
    // A CATEGORIES property may hold several comma-separated names; the first one that names a
    // stored kind decides the kind.
    for (icalproperty *category = icalcomponent_get_first_property(item, ICAL_CATEGORIES_PROPERTY);
         category != nullptr; category = icalcomponent_get_next_property(item, ICAL_CATEGORIES_PROPERTY)) {
        std::string_view names = icalproperty_get_categories(category);
        while (!names.empty()) {
            // min turns npos into the end of the list. For "A,B": comma 1 takes "A" and drops 2
            // characters; then comma is 1 (the size), which takes "B" and drops 1, leaving the
            // list empty.
            const std::size_t comma = std::min(names.find(','), names.size());
            if (const std::optional<TaskKind> kind = KindFromStoredName(names.substr(0, comma)))
                return *kind;
            names.remove_prefix(std::min(comma + 1, names.size()));
        }
    }
    // Without a naming category, any sounding alarm makes the task an alarm, and otherwise it is a
    // schedule.
    const bool sounds = std::ranges::any_of(alarms, &ItemAlarm::sounds);
    return sounds ? TaskKind::Alarm : TaskKind::Schedule;
}

bool hasProperty(icalcomponent *item, icalproperty_kind kind)
{
    return icalcomponent_get_first_property(item, kind) != nullptr;
}

// Whether the wall-clock time of `zone` keeps one distance to the computer's
// over the coming year, so that a time of day there is one time of day here.
class ZoneKeeping final {
public:
    explicit ZoneKeeping(const DateTime &now) : m_now{now} {}

    // A time that is not zoned (floating or date-only) is wall time here already. A zone the time
    // lacks counts as UTC.
    bool keepsWallTime(const icaltimetype &start)
    {
        if (!IsZoned(start))
            return true;
        const icaltimezone *zone = icaltime_get_timezone(start);
        if (zone == nullptr)
            zone = icaltimezone_get_utc_timezone();
        const auto found = m_known.find(zone);
        if (found != m_known.end())
            return found->second;
        std::optional<std::int64_t> distance;
        bool keeps = true;
        // Samples noon in the zone on 54 weekly days from today and measures how far it lands from
        // noon here. Example: a zone 8 h ahead gives -8 h every week and keeps; if only that zone
        // shifts an hour in summer, some week gives -7 h and the loop stops with false.
        for (int week = 0; week <= 53 && keeps; ++week) {
            const Date day = CivilFromDays(DaysFromCivil(m_now.date) + 7 * week);
            icaltimetype noon = icaltime_null_time();
            noon.year = day.year;
            noon.month = day.month;
            noon.day = day.day;
            noon.hour = 12;
            const DateTime here = LocalOf(icaltime_as_timet_with_zone(noon, zone));
            const std::int64_t apart = SecondsFromDateTime(here) - SecondsFromDateTime({day, {12, 0, 0}});
            keeps = !distance || *distance == apart;
            distance = apart;
        }
        m_known.emplace(zone, keeps);
        return keeps;
    }

private:
    DateTime m_now;
    // Verdict per zone pointer, so each zone is sampled once for each ZoneKeeping.
    std::map<const icaltimezone *, bool> m_known;
};

// Holds references to the caller's overrides, options, reading and zones, so it is used only as a
// temporary while they live. readTexts must run before baseTask, add or note, which use its texts.
class ItemReader final {
public:
    ItemReader(icalcomponent *item, const std::vector<icalcomponent *> &overrides, const ImportOptions &options,
        CalendarReading &reading, ZoneKeeping &zones)
        : m_item{item}, m_overrides{overrides}, m_options{options}, m_reading{reading}, m_zones{zones}
    {
    }

    void read();
    // Overrides whose master is not in the file: they ring alone.
    void readOrphans();

private:
    icaltimetype start(icalcomponent *item) const;
    icaltimetype end(icalcomponent *item) const;
    std::optional<std::time_t> alarmMoment(icalcomponent *item, const ItemAlarm &alarm) const;
    void readTexts(icalcomponent *item);
    Task baseTask(TaskKind kind) const;
    void add(Task task, const DateTime &moment, bool occurrence);
    void note(const std::string &why);
    bool readOwn(TaskKind kind);
    void readOnce(const ItemAlarm &alarm, TaskKind kind);
    bool readRepeat(const ItemAlarm &alarm, TaskKind kind);
    bool readLunarRepeat(const ItemAlarm &alarm, TaskKind kind);
    // One task that rings on the item's own expansion, the item kept whole.
    void readRinging(icalcomponent *master, TaskKind kind);
    DateTime horizon() const;

    icalcomponent *m_item;
    const std::vector<icalcomponent *> &m_overrides;
    const ImportOptions &m_options;
    CalendarReading &m_reading;
    ZoneKeeping &m_zones;
    std::string m_uid;
    std::string m_title;
    std::string m_memo;
    bool m_own{false};
};

icaltimetype ItemReader::start(icalcomponent *item) const
{
    // May still be a null time when the item has neither DTSTART nor, for a to-do, DUE; callers
    // check for that.
    icaltimetype time = icalcomponent_get_dtstart(item);
    if (icaltime_is_null_time(time) && icalcomponent_isa(item) == ICAL_VTODO_COMPONENT)
        time = icalcomponent_get_due(item);
    return time;
}

icaltimetype ItemReader::end(icalcomponent *item) const
{
    // A to-do ends at DUE, an event at DTEND, and either falls back to its start.
    if (icalcomponent_isa(item) == ICAL_VTODO_COMPONENT) {
        const icaltimetype due = icalcomponent_get_due(item);
        return icaltime_is_null_time(due) ? start(item) : due;
    }
    const icaltimetype time = icalcomponent_get_dtend(item);
    return icaltime_is_null_time(time) ? start(item) : time;
}

// An absolute trigger wins. Otherwise the offset in seconds is added to the start or end: a start
// at 09:00 with offset -900 rings at 08:45. A null base gives no moment.
std::optional<std::time_t> ItemReader::alarmMoment(icalcomponent *item, const ItemAlarm &alarm) const
{
    if (alarm.absolute)
        return alarm.absolute;
    const icaltimetype base = alarm.fromEnd ? end(item) : start(item);
    if (icaltime_is_null_time(base))
        return std::nullopt;
    return MomentOf(base) + alarm.offset;
}

DateTime ItemReader::horizon() const
{
    // Same time of day, kRingHorizonDays after today.
    return {CivilFromDays(DaysFromCivil(m_options.now.date) + kRingHorizonDays), m_options.now.time};
}

void ItemReader::readTexts(icalcomponent *item)
{
    // The title is kept to one line and the memo may span several; an item without a UID gets one
    // derived from a hash of its title and start.
    m_uid = TextOf(item, ICAL_UID_PROPERTY);
    m_title = OneLineText(TextOf(item, ICAL_SUMMARY_PROPERTY));
    if (m_title.empty())
        m_title = kUntitled;
    m_memo = MultiLineText(TextOf(item, ICAL_DESCRIPTION_PROPERTY));
    if (m_uid.empty())
        m_uid = "tockly-untitled-" + std::to_string(std::hash<std::string>{}(m_title + icaltime_as_ical_string(start(item))));
}

// The memo is the item's description, or, for kinds that take a program path, the X- program
// property with its run mode.
Task ItemReader::baseTask(TaskKind kind) const
{
    Task task;
    task.kind = kind;
    task.title = m_title;
    const MemoUse memo = Describe(kind).memo;
    if (memo == MemoUse::Memo)
        task.memo = m_memo;
    if (memo == MemoUse::ProgramPath) {
        task.memo = OneLineText(extension(m_item, kProgramProperty).value_or(""));
        task.runMode = RunModeFromName(extension(m_item, kRunModeProperty).value_or(""));
    }
    // Nothing from outside runs a program or shuts the computer down unasked.
    task.active = Describe(kind).whenDue == DueAction::Reminder;
    return task;
}

void ItemReader::add(Task task, const DateTime &moment, bool occurrence)
{
    // Only fills the date and time the task lacks (readOwn and readLunarRepeat set the date), then
    // recomputes the due text from the completed task.
    if (!task.date)
        task.date = moment.date;
    task.time = task.time.value_or(moment.time);
    task.dueText = RecordFromTask(task).dueText;
    m_reading.tasks.push_back({std::move(task), m_uid, FormatDateTime(moment), occurrence, false, {}});
}

void ItemReader::note(const std::string &why)
{
    // Each note reads as "'title' (uid): reason".
    m_reading.notes.push_back("'" + m_title + "' (" + m_uid + "): " + why);
}

void ItemReader::read()
{
    // The texts come first because every later step and note uses them.
    readTexts(m_item);
    m_own = extension(m_item, kRepeatProperty).has_value();

    std::vector<ItemAlarm> alarms = alarmsOf(m_item, m_reading);
    const bool overridesRing = std::ranges::any_of(m_overrides, [&](icalcomponent *change) {
        return !alarmsOf(change, m_reading).empty();
    });
    // The program's own items and, when asked, items without alarms get a default alarm, so they
    // still give a task.
    if (alarms.empty() && (m_own || m_options.eventsWithoutAlarms))
        alarms.push_back(ItemAlarm{});
    // An item with no alarm of its own is still read when some override rings.
    if (alarms.empty() && !overridesRing)
        return;
    const TaskKind kind = kindOf(m_item, alarms);
    // Own items are tried before the finished check, so a finished one still comes back as its
    // exact task; only when readOwn declines is it read as an outside item.
    if (m_own && readOwn(kind))
        return;
    if (finished(m_item)) {
        note("cancelled or completed, not rung");
        return;
    }
    const bool repeats = hasProperty(m_item, ICAL_RRULE_PROPERTY) || hasProperty(m_item, ICAL_RDATE_PROPERTY);
    const bool alarmsRepeat = std::ranges::any_of(alarms, [](const ItemAlarm &alarm) { return alarm.repeat > 0; });
    // Nothing repeats, so each alarm becomes its own one-time reminder.
    if (!repeats && m_overrides.empty() && !alarmsRepeat) {
        for (const ItemAlarm &alarm : alarms)
            readOnce(alarm, kind);
        return;
    }
    // A plain repeat with one alarm is one of the program's own repeating tasks.
    if (repeats && m_overrides.empty() && !alarmsRepeat && alarms.size() == 1 && !alarms.front().absolute
        && readRepeat(alarms.front(), kind))
        return;
    // Every case left over (overrides, several or absolute alarms, repeating alarms, a rule the
    // table cannot hold) rings on the item itself.
    readRinging(m_item, kind);
}

void ItemReader::readOrphans()
{
    // m_item is the first orphan, whose texts name the task; the alarms of every orphan only
    // choose the kind and decide whether to read at all.
    readTexts(m_item);
    std::vector<ItemAlarm> alarms;
    for (icalcomponent *change : m_overrides) {
        for (const ItemAlarm &alarm : alarmsOf(change, m_reading))
            alarms.push_back(alarm);
    }
    if (alarms.empty() && !m_options.eventsWithoutAlarms)
        return;
    note("changed occurrences of a series the file does not hold; they ring on their own");
    readRinging(nullptr, kindOf(m_item, alarms));
}

void ItemReader::readRinging(icalcomponent *master, TaskKind kind)
{
    const ItemRings rings = RingsOfItem(master, m_overrides, m_options.now, horizon());
    // The note gives how many rings were kept when the expansion was cut.
    if (rings.cut)
        note("more rings than a task holds, or a rule too long to walk; the first "
            + std::to_string(rings.rings.size()) + " are kept");
    // No ring left before the horizon counts as a past alarm; firstTask in EventMapping then reads
    // the item again from long ago.
    if (rings.rings.empty()) {
        ++m_reading.pastAlarms;
        return;
    }
    Task task = baseTask(kind);
    // The row's own rule never rings such a task; a repeating one is not
    // expired by the popup of one of its occurrences.
    task.repeat = Repeat::Daily;
    add(std::move(task), rings.rings.front().moment, false);
    ImportedTask &read = m_reading.tasks.back();
    // Cleared so the task is tied to the whole item, not to the moment of its first ring.
    read.moment.clear();
    read.ringsOnItem = true;
    // Orphans have no master, so the words come from the first orphan and the override flag is
    // passed only when a master is present.
    read.ruleWords = RuleWords(master != nullptr ? master : m_item, !m_overrides.empty() && master != nullptr);
}

// This program's own items: the exact task back, the alarm written at its start.
bool ItemReader::readOwn(TaskKind kind)
{
    // An unknown repeat name or an item without a start returns false, and read() then goes on
    // with the item as an outside one.
    const std::optional<Repeat> repeat = RepeatFromName(extension(m_item, kRepeatProperty).value_or(""));
    const std::optional<std::time_t> at = alarmMoment(m_item, ItemAlarm{});
    if (!repeat || !at)
        return false;
    const DateTime moment = LocalOf(*at);
    Task task = baseTask(kind);
    task.repeat = *repeat;
    task.calendar = extension(m_item, kCalendarProperty) == kLunarValue ? CalendarKind::Lunar : CalendarKind::Gregorian;
    try {
        // The X- date property holds the stored task date, which may be lunar; without it the
        // alarm's local date is used. A bad date leaves a note and consumes the item with no task.
        task.date = ReadDate(extension(m_item, kDateProperty).value_or(FormatDate(moment.date)));
    } catch (const ConversionError &error) {
        note(error.what());
        return true;
    }
    if (extension(m_item, kStatusProperty) == kExpiredValue || (*repeat == Repeat::Once && AlarmAcknowledged(m_item)))
        task.active = false;
    // An item property marks this as an occurrence written for another item: the task takes that
    // item's UID and the stored moment.
    if (const std::optional<std::string> item = extension(m_item, kItemProperty)) {
        m_uid = *item;
        add(std::move(task), moment, extension(m_item, kOccurrenceProperty) == kTrueValue);
        m_reading.tasks.back().moment = extension(m_item, kMomentProperty).value_or("");
        return true;
    }
    add(std::move(task), moment, false);
    // The whole item is the one task, whatever its start has become since.
    m_reading.tasks.back().moment.clear();
    return true;
}

void ItemReader::readOnce(const ItemAlarm &alarm, TaskKind kind)
{
    const std::optional<std::time_t> at = alarmMoment(m_item, alarm);
    if (!at) {
        note("an alarm without a start to count from");
        return;
    }
    const DateTime moment = LocalOf(*at);
    // Compared in local time; a past alarm is counted in pastAlarms, not read.
    if (moment < m_options.now) {
        ++m_reading.pastAlarms;
        return;
    }
    Task task = baseTask(kind);
    task.repeat = Repeat::Once;
    add(std::move(task), moment, false);
}

bool ItemReader::readRepeat(const ItemAlarm &alarm, TaskKind kind)
{
    icalproperty *ruleProperty = icalcomponent_get_first_property(m_item, ICAL_RRULE_PROPERTY);
    // Only one RRULE with no RDATE or EXDATE can map to a single row.
    if (ruleProperty == nullptr || icalcomponent_count_properties(m_item, ICAL_RRULE_PROPERTY) > 1
        || hasProperty(m_item, ICAL_RDATE_PROPERTY) || hasProperty(m_item, ICAL_EXDATE_PROPERTY))
        return false;
    const icalrecurrencetype rule = icalproperty_get_rrule(ruleProperty);
    if (rule.rscale != nullptr)
        return readLunarRepeat(alarm, kind);
    const icaltimetype first = start(m_item);
    const std::optional<Repeat> repeat = RepeatOfGregorianRule(rule, {first.year, first.month, first.day});
    // Each refusal sends read() on to readRinging.
    if (!repeat || !AllowsRepeat(kind, *repeat) || !m_zones.keepsWallTime(first))
        return false;
    const DateTime moment = LocalOf(*alarmMoment(m_item, alarm));
    Task task = baseTask(kind);
    task.repeat = *repeat;
    task.date = moment.date;
    task.time = moment.time;
    task.dueText = RecordFromTask(task).dueText;
    // The program rings from now on, whatever the stored date, on the days its
    // own rule names: the task must ring exactly where the item's alarms do
    // (a start still to come, an alarm on another day than its occurrence).
    if (DaysFromCivil(moment.date) - DaysFromCivil(m_options.now.date) > kFurthestStartDays)
        return false;
    // Hourly alarms are compared over fewer days, so that the list stays short;
    // the zone kept its distance to ours over the year already.
    const int days = *repeat == Repeat::Hourly ? kHourlyCheckDays : kFurthestStartDays;
    const DateTime to{CivilFromDays(DaysFromCivil(m_options.now.date) + days), m_options.now.time};
    // The item's own rings over the same window, with no overrides, must equal the program's
    // occurrences of the built task; a cut expansion or any difference refuses the mapping.
    const ItemRings rings = RingsOfItem(m_item, {}, m_options.now, to);
    std::vector<DateTime> alarms;
    for (const ItemRing &ring : rings.rings)
        alarms.push_back(ring.moment);
    UpcomingGrid grid;
    grid.Fill({task});
    // The end is one second short of `to`, so both lists cover the same window.
    if (rings.cut || FindTaskOccurrences(grid.row(1), m_options.now, AddSeconds(to, -1)).moments != alarms)
        return false;
    add(std::move(task), moment, false);
    return true;
}

// RFC 7529 lunar rules the program's lunar repeats say map to lunar tasks.
bool ItemReader::readLunarRepeat(const ItemAlarm &alarm, TaskKind kind)
{
    Date monthDay{};
    const icalrecurrencetype rule = icalproperty_get_rrule(icalcomponent_get_first_property(m_item, ICAL_RRULE_PROPERTY));
    // RepeatOfChineseRule fills monthDay with the rule's lunar month and day.
    const std::optional<Repeat> repeat = RepeatOfChineseRule(rule, monthDay);
    const icaltimetype first = start(m_item);
    if (!repeat || !AllowsRepeat(kind, *repeat) || !m_zones.keepsWallTime(first))
        return false;
    const DateTime itemStart = LocalOf(MomentOf(first));
    const DateTime moment = LocalOf(*alarmMoment(m_item, alarm));
    // The alarm must fall on the item's start day, since the task rings on the lunar date itself.
    if (moment.date != itemStart.date)
        return false;
    // A lunar date is stored as the Gregorian year, lunar month and day; the
    // monthly rule reads only the day, so any month with that day will do.
    const int month = *repeat == Repeat::Monthly ? 1 : monthDay.month;
    // The Gregorian check runs on the lunar month and day. A yearly 2nd-month 30th gives Feb 30,
    // is refused, and rings on the item instead.
    if (!IsValidDate(itemStart.date.year, month, monthDay.day))
        return false;
    Task task = baseTask(kind);
    task.repeat = *repeat;
    task.calendar = CalendarKind::Lunar;
    task.date = Date{itemStart.date.year, month, monthDay.day};
    task.time = moment.time;
    add(std::move(task), moment, false);
    return true;
}

}  // namespace

void TasksFromEvent(icalcomponent *item, const std::vector<icalcomponent *> &overrides, const ImportOptions &options,
    CalendarReading &reading)
{
    // A fresh ZoneKeeping for each call. Only the master path runs: no orphans and no kept items.
    ZoneKeeping zones{options.now};
    ItemReader{item, overrides, options, reading, zones}.read();
}

namespace {

// The item that tasks from `first` on were read from is kept whole when
// another program wrote it or they ring on it.
void keepItem(icalcomponent *calendar, const std::vector<icalcomponent *> &item, std::size_t first,
    CalendarReading &reading)
{
    // Nothing was read from this item, so there is nothing to keep. Otherwise the last task read
    // stands for the item, and item.front() is the master or the first orphan.
    if (reading.tasks.size() == first)
        return;
    const ImportedTask &read = reading.tasks.back();
    if (read.ringsOnItem || !WrittenHere(item.front()))
        reading.keptItems[read.uid] = KeptItemText(calendar, item);
}

}  // namespace

CalendarReading TasksFromCalendar(icalcomponent *root, const ImportOptions &options)
{
    CalendarReading reading;
    ZoneKeeping zones{options.now};
    std::vector<icalcomponent *> calendars;
    // The root counts when it is itself a VCALENDAR, and so does each VCALENDAR nested in it.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        calendars.push_back(root);
    for (icalcomponent *calendar = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
         calendar != nullptr; calendar = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        calendars.push_back(calendar);
    for (icalcomponent *calendar : calendars) {
        std::vector<icalcomponent *> items;
        for (const icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
            for (icalcomponent *item = icalcomponent_get_first_component(calendar, kind); item != nullptr;
                 item = icalcomponent_get_next_component(calendar, kind))
                items.push_back(item);
        }
        // Overrides of single occurrences go with the item of their UID.
        std::map<std::string, std::vector<icalcomponent *>> overrides;
        // Overrides are grouped by their UID text, so those with the same or an empty UID share
        // one group.
        for (icalcomponent *item : items) {
            if (hasProperty(item, ICAL_RECURRENCEID_PROPERTY))
                overrides[TextOf(item, ICAL_UID_PROPERTY)].push_back(item);
        }
        // A static empty list, so `changes` and the reader's reference to it stay valid for
        // masters without overrides.
        static const std::vector<icalcomponent *> kNone;
        for (icalcomponent *item : items) {
            if (hasProperty(item, ICAL_RECURRENCEID_PROPERTY))
                continue;
            const auto found = overrides.find(TextOf(item, ICAL_UID_PROPERTY));
            const std::vector<icalcomponent *> &changes = found != overrides.end() ? found->second : kNone;
            const std::size_t before = reading.tasks.size();
            ItemReader{item, changes, options, reading, zones}.read();
            // The master followed by its overrides is the text kept whole.
            std::vector<icalcomponent *> whole{item};
            whole.insert(whole.end(), changes.begin(), changes.end());
            keepItem(calendar, whole, before, reading);
            // Erasing the matched group leaves only orphans for the loop below.
            if (found != overrides.end())
                overrides.erase(found);
        }
        for (const auto &[uid, orphans] : overrides) {
            const std::size_t before = reading.tasks.size();
            // The first orphan stands in as the item.
            ItemReader{orphans.front(), orphans, options, reading, zones}.readOrphans();
            keepItem(calendar, orphans, before, reading);
        }
    }
    return reading;
}

}  // namespace tockly::calendar
