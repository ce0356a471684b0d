#include "calendar/EventReader.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>

#include "calendar/EventWriter.h"
#include "calendar/IcalPointers.h"
#include "calendar/ItemPatch.h"
#include "calendar/RepeatRules.h"
#include "calendar/TocklyProperties.h"
#include "lunar/DateCn.h"
#include "scheduler/TaskOccurrences.h"
#include "store/FieldText.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/UpcomingGrid.h"

namespace tockly::calendar {

namespace {

// More than this many one-time reminders from one item is no reminder list.
constexpr std::size_t kMostOccurrences = 1000;
// A rule is walked from its start; one that needs more steps to pass the
// coming days (a COUNT of hourly occurrences from decades ago) is not taken.
constexpr std::size_t kMostRuleSteps = 200000;
// A repeating item that starts further out is read as its occurrences (none yet).
constexpr int kFurthestStartDays = 400;
constexpr int kHourlyCheckDays = 30;
constexpr int kSecondsPerDay = 86400;
constexpr std::string_view kUntitled = "日历提醒";

struct Alarm {
    icalproperty_action action{ICAL_ACTION_DISPLAY};
    std::optional<std::time_t> absolute;  // an absolute trigger
    int offset{0};                        // seconds after the start or end
    bool fromEnd{false};
};

std::string textOf(icalcomponent *item, icalproperty_kind kind)
{
    icalproperty *property = icalcomponent_get_first_property(item, kind);
    if (property == nullptr)
        return {};
    const char *text = icalvalue_get_text(icalproperty_get_value(property));
    return text != nullptr ? text : "";
}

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

bool isZoned(const icaltimetype &time)
{
    return !icaltime_is_date(time) && (icaltime_is_utc(time) || icaltime_get_timezone(time) != nullptr);
}

// The moment of a time read from the file; floating times and dates are the
// computer's own wall-clock time.
std::time_t momentOf(const icaltimetype &time)
{
    if (isZoned(time)) {
        const icaltimezone *zone = icaltime_get_timezone(time);
        return icaltime_as_timet_with_zone(time, zone != nullptr ? zone : icaltimezone_get_utc_timezone());
    }
    std::tm local{};
    local.tm_year = time.year - 1900;
    local.tm_mon = time.month - 1;
    local.tm_mday = time.day;
    if (!icaltime_is_date(time)) {
        local.tm_hour = time.hour;
        local.tm_min = time.minute;
        local.tm_sec = time.second;
    }
    local.tm_isdst = -1;
    return std::mktime(&local);
}

DateTime localOf(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, {local.tm_hour, local.tm_min, local.tm_sec}};
}

std::time_t momentOfLocal(const DateTime &wall)
{
    return momentOf(FloatingTimeOf(wall));
}

std::vector<Alarm> alarmsOf(icalcomponent *item, CalendarReading &reading)
{
    std::vector<Alarm> alarms;
    for (icalcomponent *valarm = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); valarm != nullptr;
         valarm = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT)) {
        icalproperty *action = icalcomponent_get_first_property(valarm, ICAL_ACTION_PROPERTY);
        icalproperty *trigger = icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY);
        const icalproperty_action kind = action != nullptr ? icalproperty_get_action(action) : ICAL_ACTION_NONE;
        if ((kind != ICAL_ACTION_DISPLAY && kind != ICAL_ACTION_AUDIO) || trigger == nullptr) {
            ++reading.otherAlarms;
            // The action as the item names it: libical reads an unknown one (PROCEDURE, X-…) as X.
            const char *named = action != nullptr ? icalproperty_get_value_as_string(action) : nullptr;
            ++reading.otherActions[named != nullptr ? named : ""];
            continue;
        }
        Alarm alarm;
        alarm.action = kind;
        const icaltriggertype value = icalproperty_get_trigger(trigger);
        if (!icaltime_is_null_time(value.time)) {
            alarm.absolute = momentOf(value.time);
        } else {
            alarm.offset = icaldurationtype_as_int(value.duration);
            icalparameter *related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
            alarm.fromEnd = related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END;
        }
        alarms.push_back(alarm);
    }
    return alarms;
}

// The kind a category names, else an alarm for a sound, a reminder for a popup.
TaskKind kindOf(icalcomponent *item, const std::vector<Alarm> &alarms)
{
    for (icalproperty *category = icalcomponent_get_first_property(item, ICAL_CATEGORIES_PROPERTY);
         category != nullptr; category = icalcomponent_get_next_property(item, ICAL_CATEGORIES_PROPERTY)) {
        std::string_view names = icalproperty_get_categories(category);
        while (!names.empty()) {
            const std::size_t comma = std::min(names.find(','), names.size());
            if (const std::optional<TaskKind> kind = KindFromStoredName(names.substr(0, comma)))
                return *kind;
            names.remove_prefix(std::min(comma + 1, names.size()));
        }
    }
    const bool sounds = std::ranges::any_of(alarms, [](const Alarm &alarm) { return alarm.action == ICAL_ACTION_AUDIO; });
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

    bool keepsWallTime(const icaltimetype &start)
    {
        if (!isZoned(start))
            return true;
        const icaltimezone *zone = icaltime_get_timezone(start);
        if (zone == nullptr)
            zone = icaltimezone_get_utc_timezone();
        const auto found = m_known.find(zone);
        if (found != m_known.end())
            return found->second;
        std::optional<std::int64_t> distance;
        bool keeps = true;
        for (int week = 0; week <= 53 && keeps; ++week) {
            const Date day = CivilFromDays(DaysFromCivil(m_now.date) + 7 * week);
            icaltimetype noon = icaltime_null_time();
            noon.year = day.year;
            noon.month = day.month;
            noon.day = day.day;
            noon.hour = 12;
            const DateTime here = localOf(icaltime_as_timet_with_zone(noon, zone));
            const std::int64_t apart = SecondsFromDateTime(here) - SecondsFromDateTime({day, {12, 0, 0}});
            keeps = !distance || *distance == apart;
            distance = apart;
        }
        m_known.emplace(zone, keeps);
        return keeps;
    }

private:
    DateTime m_now;
    std::map<const icaltimezone *, bool> m_known;
};

class ItemReader final {
public:
    ItemReader(icalcomponent *item, const std::vector<icalcomponent *> &overrides, const ImportOptions &options,
        CalendarReading &reading, ZoneKeeping &zones)
        : m_item{item}, m_overrides{overrides}, m_options{options}, m_reading{reading}, m_zones{zones}
    {
    }

    void read();

private:
    icaltimetype start(icalcomponent *item) const;
    icaltimetype end(icalcomponent *item) const;
    std::optional<std::time_t> alarmMoment(icalcomponent *item, const Alarm &alarm) const;
    Task baseTask(TaskKind kind) const;
    void add(Task task, const DateTime &moment, bool occurrence);
    void note(const std::string &why);
    bool readOwn(TaskKind kind);
    void readOnce(const Alarm &alarm, TaskKind kind);
    bool readRepeat(const Alarm &alarm, TaskKind kind);
    bool readLunarRepeat(const Alarm &alarm, TaskKind kind);
    void readOccurrences(const Alarm &alarm, TaskKind kind);
    // The alarm's moments in [from, to), overridden occurrences included.
    std::vector<std::time_t> alarmMoments(const Alarm &alarm, std::time_t from, std::time_t to, bool &tooMany) const;
    // The starts of the item's occurrences: DTSTART, its rules' and RDATE's
    // occurrences up to `to` (those before `from` may be among them), less
    // EXDATE and the overridden ones.
    std::vector<std::time_t> occurrenceStarts(std::time_t from, std::time_t to, bool &tooMany) const;
    // A time of the property in the zone its TZID names.
    icaltimetype zonedValue(icalproperty *property, icaltimetype time) const;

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
    icaltimetype time = icalcomponent_get_dtstart(item);
    if (icaltime_is_null_time(time) && icalcomponent_isa(item) == ICAL_VTODO_COMPONENT)
        time = icalcomponent_get_due(item);
    return time;
}

icaltimetype ItemReader::end(icalcomponent *item) const
{
    if (icalcomponent_isa(item) == ICAL_VTODO_COMPONENT) {
        const icaltimetype due = icalcomponent_get_due(item);
        return icaltime_is_null_time(due) ? start(item) : due;
    }
    const icaltimetype time = icalcomponent_get_dtend(item);
    return icaltime_is_null_time(time) ? start(item) : time;
}

std::optional<std::time_t> ItemReader::alarmMoment(icalcomponent *item, const Alarm &alarm) const
{
    if (alarm.absolute)
        return alarm.absolute;
    const icaltimetype base = alarm.fromEnd ? end(item) : start(item);
    if (icaltime_is_null_time(base))
        return std::nullopt;
    return momentOf(base) + alarm.offset;
}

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
    if (!task.date)
        task.date = moment.date;
    task.time = task.time.value_or(moment.time);
    task.dueText = RecordFromTask(task).dueText;
    m_reading.tasks.push_back({std::move(task), m_uid, FormatDateTime(moment), occurrence});
}

void ItemReader::note(const std::string &why)
{
    m_reading.notes.push_back("'" + m_title + "' (" + m_uid + "): " + why);
}

void ItemReader::read()
{
    m_uid = textOf(m_item, ICAL_UID_PROPERTY);
    m_title = OneLineText(textOf(m_item, ICAL_SUMMARY_PROPERTY));
    if (m_title.empty())
        m_title = kUntitled;
    m_memo = MultiLineText(textOf(m_item, ICAL_DESCRIPTION_PROPERTY));
    if (m_uid.empty())
        m_uid = "tockly-untitled-" + std::to_string(std::hash<std::string>{}(m_title + icaltime_as_ical_string(start(m_item))));
    m_own = extension(m_item, kRepeatProperty).has_value();

    std::vector<Alarm> alarms = alarmsOf(m_item, m_reading);
    if (alarms.empty() && (m_own || m_options.eventsWithoutAlarms))
        alarms.push_back(Alarm{});
    const TaskKind kind = kindOf(m_item, alarms);
    if (m_own && readOwn(kind))
        return;
    const bool repeats = hasProperty(m_item, ICAL_RRULE_PROPERTY) || hasProperty(m_item, ICAL_RDATE_PROPERTY);
    for (const Alarm &alarm : alarms) {
        if (!repeats || alarm.absolute)
            readOnce(alarm, kind);
        else if (!readRepeat(alarm, kind))
            readOccurrences(alarm, kind);
    }
}

// This program's own items: the exact task back, the alarm written at its start.
bool ItemReader::readOwn(TaskKind kind)
{
    const std::optional<Repeat> repeat = RepeatFromName(extension(m_item, kRepeatProperty).value_or(""));
    const std::optional<std::time_t> at = alarmMoment(m_item, Alarm{});
    if (!repeat || !at)
        return false;
    const DateTime moment = localOf(*at);
    Task task = baseTask(kind);
    task.repeat = *repeat;
    task.calendar = extension(m_item, kCalendarProperty) == kLunarValue ? CalendarKind::Lunar : CalendarKind::Gregorian;
    try {
        task.date = ReadDate(extension(m_item, kDateProperty).value_or(FormatDate(moment.date)));
    } catch (const ConversionError &error) {
        note(error.what());
        return true;
    }
    if (extension(m_item, kStatusProperty) == kExpiredValue || (*repeat == Repeat::Once && AlarmAcknowledged(m_item)))
        task.active = false;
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

void ItemReader::readOnce(const Alarm &alarm, TaskKind kind)
{
    const std::optional<std::time_t> at = alarmMoment(m_item, alarm);
    if (!at) {
        note("an alarm without a start to count from");
        return;
    }
    const DateTime moment = localOf(*at);
    if (moment < m_options.now) {
        ++m_reading.pastAlarms;
        return;
    }
    Task task = baseTask(kind);
    task.repeat = Repeat::Once;
    add(std::move(task), moment, false);
}

bool ItemReader::readRepeat(const Alarm &alarm, TaskKind kind)
{
    icalproperty *ruleProperty = icalcomponent_get_first_property(m_item, ICAL_RRULE_PROPERTY);
    if (ruleProperty == nullptr || icalcomponent_count_properties(m_item, ICAL_RRULE_PROPERTY) > 1
        || hasProperty(m_item, ICAL_RDATE_PROPERTY) || hasProperty(m_item, ICAL_EXDATE_PROPERTY) || !m_overrides.empty())
        return false;
    const icalrecurrencetype rule = icalproperty_get_rrule(ruleProperty);
    if (rule.rscale != nullptr)
        return readLunarRepeat(alarm, kind);
    const icaltimetype first = start(m_item);
    const std::optional<Repeat> repeat = RepeatOfGregorianRule(rule, {first.year, first.month, first.day});
    if (!repeat || !AllowsRepeat(kind, *repeat) || !m_zones.keepsWallTime(first))
        return false;
    const DateTime moment = localOf(*alarmMoment(m_item, alarm));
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
    const std::time_t from = momentOfLocal(m_options.now);
    const std::time_t to = from + static_cast<std::time_t>(days) * kSecondsPerDay;
    bool tooMany = false;
    std::vector<DateTime> alarms;
    for (const std::time_t at : alarmMoments(alarm, from, to, tooMany))
        alarms.push_back(localOf(at));
    UpcomingGrid grid;
    grid.Fill({RecordFromTask(task)});
    if (tooMany || FindTaskOccurrences(grid.row(1), m_options.now, localOf(to - 1)).moments != alarms)
        return false;
    add(std::move(task), moment, false);
    return true;
}

// RFC 7529 lunar rules map to lunar tasks, rung by our own calendar.
bool ItemReader::readLunarRepeat(const Alarm &alarm, TaskKind kind)
{
    Date monthDay{};
    const icalrecurrencetype rule = icalproperty_get_rrule(icalcomponent_get_first_property(m_item, ICAL_RRULE_PROPERTY));
    const std::optional<Repeat> repeat = RepeatOfChineseRule(rule, monthDay);
    const icaltimetype first = start(m_item);
    if (!repeat || !AllowsRepeat(kind, *repeat) || !m_zones.keepsWallTime(first)) {
        note("a lunar rule the task table cannot hold");
        return true;
    }
    const DateTime itemStart = localOf(momentOf(first));
    const DateTime moment = localOf(*alarmMoment(m_item, alarm));
    if (moment.date != itemStart.date) {
        note("a lunar rule whose alarm rings on another day than the item");
        return true;
    }
    // A lunar date is stored as the Gregorian year, lunar month and day; the
    // monthly rule reads only the day, so any month with that day will do.
    const int month = *repeat == Repeat::Monthly ? 1 : monthDay.month;
    if (!IsValidDate(itemStart.date.year, month, monthDay.day)) {
        note("lunar month " + std::to_string(month) + " day " + std::to_string(monthDay.day) + " cannot be stored");
        return true;
    }
    Task task = baseTask(kind);
    task.repeat = *repeat;
    task.calendar = CalendarKind::Lunar;
    task.date = Date{itemStart.date.year, month, monthDay.day};
    task.time = moment.time;
    add(std::move(task), moment, false);
    return true;
}

void ItemReader::readOccurrences(const Alarm &alarm, TaskKind kind)
{
    const icalproperty *ruleProperty = icalcomponent_get_first_property(m_item, ICAL_RRULE_PROPERTY);
    if (ruleProperty != nullptr) {
        const icalrecurrencetype rule = icalproperty_get_rrule(ruleProperty);
        if (rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE) {
            note("repeats more often than hourly");
            return;
        }
        if (rule.rscale != nullptr) {
            note("a lunar rule the task table cannot hold");
            return;
        }
    }
    const std::time_t from = momentOfLocal(m_options.now);
    const std::time_t to = from + static_cast<std::time_t>(m_options.horizonDays) * kSecondsPerDay;
    bool tooMany = false;
    for (const std::time_t at : alarmMoments(alarm, from, to, tooMany)) {
        Task task = baseTask(kind);
        task.repeat = Repeat::Once;
        add(std::move(task), localOf(at), true);
    }
    if (tooMany)
        note("more than " + std::to_string(kMostOccurrences)
            + " occurrences, or a rule too long to walk; the first ones are kept");
}

icaltimetype ItemReader::zonedValue(icalproperty *property, icaltimetype time) const
{
    if (icaltime_is_date(time) || icaltime_is_utc(time))
        return time;
    if (icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
        const char *name = icalparameter_get_tzid(tzid);
        icaltimezone *zone = icalcomponent_get_timezone(icalcomponent_get_parent(m_item), name);
        if (zone == nullptr)
            zone = icaltimezone_get_builtin_timezone(name);
        time.zone = zone;
    }
    return time;
}

std::vector<std::time_t> ItemReader::occurrenceStarts(std::time_t from, std::time_t to, bool &tooMany) const
{
    const icaltimetype first = start(m_item);
    std::vector<std::time_t> starts{momentOf(first)};
    for (icalproperty *ruleProperty = icalcomponent_get_first_property(m_item, ICAL_RRULE_PROPERTY);
         ruleProperty != nullptr; ruleProperty = icalcomponent_get_next_property(m_item, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(ruleProperty);
        const RecurIteratorPtr iterator{icalrecur_iterator_new(rule, first)};
        if (!iterator)
            continue;
        // Straight to the window when the rule does not count its occurrences.
        if (rule.count == 0) {
            icaltimetype near = icaltime_from_timet_with_zone(from, first.is_date, icaltimezone_get_utc_timezone());
            if (const icaltimezone *zone = icaltime_get_timezone(first); zone != nullptr && !icaltime_is_utc(first))
                near = icaltime_convert_to_zone(near, const_cast<icaltimezone *>(zone));
            if (!isZoned(first))
                near.zone = nullptr;
            icalrecur_iterator_set_start(iterator.get(), near);
        }
        std::size_t inWindow = 0;
        std::size_t steps = 0;
        for (icaltimetype next = icalrecur_iterator_next(iterator.get()); !icaltime_is_null_time(next);
             next = icalrecur_iterator_next(iterator.get())) {
            if (++steps > kMostRuleSteps) {
                tooMany = true;
                break;
            }
            next.zone = first.zone;
            next.is_date = first.is_date;
            const std::time_t at = momentOf(next);
            if (at > to)
                break;
            if (at < from)
                continue;
            if (++inWindow > kMostOccurrences) {
                tooMany = true;
                break;
            }
            starts.push_back(at);
        }
    }
    for (icalproperty *date = icalcomponent_get_first_property(m_item, ICAL_RDATE_PROPERTY); date != nullptr;
         date = icalcomponent_get_next_property(m_item, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(date);
        const icaltimetype time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        starts.push_back(momentOf(zonedValue(date, time)));
    }
    std::ranges::sort(starts);
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (icalproperty *date = icalcomponent_get_first_property(m_item, ICAL_EXDATE_PROPERTY); date != nullptr;
         date = icalcomponent_get_next_property(m_item, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype excluded = zonedValue(date, icalproperty_get_exdate(date));
        if (icaltime_is_date(excluded)) {
            // A date excludes every occurrence on that day.
            std::erase_if(starts, [&](std::time_t at) {
                return localOf(at).date == Date{excluded.year, excluded.month, excluded.day};
            });
        } else {
            std::erase(starts, momentOf(excluded));
        }
    }
    for (icalcomponent *changed : m_overrides)
        std::erase(starts, momentOf(zonedValue(icalcomponent_get_first_property(changed, ICAL_RECURRENCEID_PROPERTY),
                               icalcomponent_get_recurrenceid(changed))));
    return starts;
}

std::vector<std::time_t> ItemReader::alarmMoments(const Alarm &alarm, std::time_t from, std::time_t to, bool &tooMany) const
{
    // Occurrences whose alarm can fall in [from, to): the alarm may lie days
    // before or after its occurrence.
    const std::time_t reach = std::abs(alarm.offset) + kSecondsPerDay;
    const std::time_t length = alarm.fromEnd ? momentOf(end(m_item)) - momentOf(start(m_item)) : 0;
    std::vector<std::time_t> moments;
    for (const std::time_t at : occurrenceStarts(from - reach, to + reach, tooMany))
        moments.push_back(at + length + alarm.offset);
    for (icalcomponent *changed : m_overrides) {
        CalendarReading counted;  // the item's own alarms are counted already
        const std::vector<Alarm> own = alarmsOf(changed, counted);
        for (const Alarm &its : own.empty() ? std::vector<Alarm>{alarm} : own) {
            if (const std::optional<std::time_t> at = alarmMoment(changed, its))
                moments.push_back(*at);
        }
    }
    std::ranges::sort(moments);
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    std::erase_if(moments, [&](std::time_t at) { return at < from || at >= to; });
    return moments;
}

}  // namespace

void TasksFromEvent(icalcomponent *item, const std::vector<icalcomponent *> &overrides, const ImportOptions &options,
    CalendarReading &reading)
{
    ZoneKeeping zones{options.now};
    ItemReader{item, overrides, options, reading, zones}.read();
}

CalendarReading TasksFromCalendar(icalcomponent *root, const ImportOptions &options)
{
    CalendarReading reading;
    ZoneKeeping zones{options.now};
    std::vector<icalcomponent *> calendars;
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
        for (icalcomponent *item : items) {
            if (hasProperty(item, ICAL_RECURRENCEID_PROPERTY))
                overrides[textOf(item, ICAL_UID_PROPERTY)].push_back(item);
        }
        static const std::vector<icalcomponent *> kNone;
        for (icalcomponent *item : items) {
            if (hasProperty(item, ICAL_RECURRENCEID_PROPERTY))
                continue;
            const auto found = overrides.find(textOf(item, ICAL_UID_PROPERTY));
            ItemReader{item, found != overrides.end() ? found->second : kNone, options, reading, zones}.read();
        }
    }
    return reading;
}

}  // namespace tockly::calendar
