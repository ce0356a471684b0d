/*
 * Works out when a calendar item from another program rings inside a local-time window.
 * RingsOfKeptItem parses the kept text and splits the components carrying the UID into one master
 * and its overrides. RingsOfItem then has Expansion list the master's occurrences in a window
 * widened by the alarms' reach, drops those an override replaces, and feeds every remaining
 * occurrence and every live override, with its alarms and texts, into a RingList. RingList keeps
 * ring moments inside the window, and finish sorts, deduplicates and caps them. AlarmsOf reads the
 * DISPLAY and AUDIO alarms that both the reach and the rings are computed from.
 */
#include "calendar/ItemRings.h"

#include <algorithm>
#include <cstdlib>

#include "calendar/CalendarError.h"
#include "calendar/CalendarFile.h"
#include "calendar/ChineseRuleDays.h"
#include "calendar/IcalMoments.h"
#include "store/FieldText.h"

namespace tockly::calendar {

namespace {

// A rule is walked from its start; one that needs more steps to pass the
// window (a COUNT of hourly occurrences from decades ago) is cut there.
constexpr std::size_t kMostRuleSteps = 200000;
// An hourly item over a year and a half; more is no reminder list.
constexpr std::size_t kMostRings = 15000;
constexpr std::time_t kSecondsPerDay = 86400;
// The title a ring gets when neither the item nor its master has a SUMMARY.
constexpr std::string_view kUntitled = "日历提醒";

// One start of the master: `start` is the absolute moment used for ordering, windowing and timed
// EXDATE or RECURRENCE-ID matches.
struct Occurrence {
    std::time_t start;
    Date day;  // its day as the item names it, for EXDATE and RECURRENCE-ID of all-day items
};

// The properties of a kind, gathered first: libical keeps one place per
// component for walking its properties, which any other lookup (DTSTART)
// moves.
std::vector<icalproperty *> propertiesOf(icalcomponent *item, icalproperty_kind kind)
{
    std::vector<icalproperty *> found;
    for (icalproperty *property = icalcomponent_get_first_property(item, kind); property != nullptr;
         property = icalcomponent_get_next_property(item, kind))
        found.push_back(property);
    return found;
}

bool isTodo(icalcomponent *item)
{
    return icalcomponent_isa(item) == ICAL_VTODO_COMPONENT;
}

// A to-do without DTSTART counts from its DUE, so such a to-do still has occurrences; a null
// result means the component has neither.
icaltimetype startOf(icalcomponent *item)
{
    icaltimetype time = icalcomponent_get_dtstart(item);
    if (icaltime_is_null_time(time) && isTodo(item))
        time = icalcomponent_get_due(item);
    return time;
}

// A missing end falls back to the start, giving a length of zero, so an alarm related to the end
// then rings at the start.
icaltimetype endOf(icalcomponent *item)
{
    const icaltimetype time = isTodo(item) ? icalcomponent_get_due(item) : icalcomponent_get_dtend(item);
    return icaltime_is_null_time(time) ? startOf(item) : time;
}

Date dayOf(const icaltimetype &time)
{
    return {time.year, time.month, time.day};
}

// A COMPLETED property counts even when STATUS says otherwise, so a to-do marked done by either
// means rings nowhere.
bool cancelled(icalcomponent *item)
{
    const icalproperty_status status = icalcomponent_get_status(item);
    return status == ICAL_STATUS_CANCELLED || status == ICAL_STATUS_COMPLETED
        || icalcomponent_get_first_property(item, ICAL_COMPLETED_PROPERTY) != nullptr;
}

bool isChinese(const icalrecurrencetype &rule)
{
    return rule.rscale != nullptr && std::string_view(rule.rscale) == "CHINESE";
}

// Lists one master's occurrence starts between m_from and m_to; it is built for a single call and
// holds no state beyond the master and the window.
class Expansion final {
public:
    Expansion(icalcomponent *master, std::time_t from, std::time_t to) : m_master{master}, m_from{from}, m_to{to} {}

    // The master's occurrences whose start lies in [from, to], less EXDATE.
    std::vector<Occurrence> occurrences(bool &cut) const;

private:
    void addRuleStarts(const icalrecurrencetype &rule, std::vector<Occurrence> &starts, bool &cut) const;
    void addChineseStarts(const icalrecurrencetype &rule, std::vector<Occurrence> &starts) const;

    icalcomponent *m_master;
    std::time_t m_from;
    std::time_t m_to;
};

// DTSTART itself always counts as an occurrence before the rules add theirs, as iCalendar
// requires.
std::vector<Occurrence> Expansion::occurrences(bool &cut) const
{
    const icaltimetype first = startOf(m_master);
    std::vector<Occurrence> starts{{MomentOf(first), dayOf(first)}};
    for (icalproperty *property : propertiesOf(m_master, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(property);
        // An RSCALE other than CHINESE or GREGORIAN adds no rule starts, leaving only DTSTART and
        // RDATE.
        if (isChinese(rule))
            addChineseStarts(rule, starts);
        else if (rule.rscale == nullptr || std::string_view(rule.rscale) == "GREGORIAN")
            addRuleStarts(rule, starts, cut);
    }
    for (icalproperty *property : propertiesOf(m_master, ICAL_RDATE_PROPERTY)) {
        // An RDATE given as a period contributes the period's start.
        const icaldatetimeperiodtype value = icalproperty_get_rdate(property);
        const icaltimetype time
            = ZonedValue(m_master, property, icaltime_is_null_time(value.time) ? value.period.start : value.time);
        if (!icaltime_is_null_time(time))
            starts.push_back({MomentOf(time), dayOf(time)});
    }
    // Several rules and RDATEs can name the same moment; sorting then dropping equal neighbours
    // keeps one occurrence per moment.
    std::ranges::sort(starts, {}, &Occurrence::start);
    starts.erase(std::unique(starts.begin(), starts.end(),
                     [](const Occurrence &a, const Occurrence &b) { return a.start == b.start; }),
        starts.end());
    // A date, or any EXDATE of an all-day item (Exchange writes them with a
    // time), excludes that day; a time excludes that moment.
    for (icalproperty *property : propertiesOf(m_master, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype excluded = ZonedValue(m_master, property, icalproperty_get_exdate(property));
        if (icaltime_is_date(excluded) || icaltime_is_date(first))
            std::erase_if(starts, [&](const Occurrence &at) { return at.day == dayOf(excluded); });
        else
            std::erase_if(starts, [&](const Occurrence &at) { return at.start == MomentOf(excluded); });
    }
    // The window is closed at both ends here; RingList later applies the half-open [from, to) to
    // the ring moments themselves.
    std::erase_if(starts, [&](const Occurrence &at) { return at.start < m_from || at.start > m_to; });
    return starts;
}

// Appends the rule's starts that fall in the window and sets `cut` when the walk passes
// kMostRuleSteps; starts before m_from are walked over but not kept.
void Expansion::addRuleStarts(const icalrecurrencetype &rule, std::vector<Occurrence> &starts, bool &cut) const
{
    const icaltimetype first = startOf(m_master);
    const RecurIteratorPtr iterator{icalrecur_iterator_new(rule, first)};
    if (!iterator)
        return;
    // Straight to the window when the rule does not count its occurrences.
    if (rule.count == 0) {
        // m_from is turned into a time in the item's own zone, and made floating for a floating
        // start, so the iterator compares like with like.
        icaltimetype near = icaltime_from_timet_with_zone(m_from, first.is_date, icaltimezone_get_utc_timezone());
        if (const icaltimezone *zone = icaltime_get_timezone(first); zone != nullptr && !icaltime_is_utc(first))
            near = icaltime_convert_to_zone(near, const_cast<icaltimezone *>(zone));
        if (!IsZoned(first))
            near.zone = nullptr;
        // A rule with COUNT cannot skip ahead, since its count runs from the first occurrence;
        // neither can one whose window opens before DTSTART.
        if (icaltime_compare(near, first) > 0)
            icalrecur_iterator_set_start(iterator.get(), near);
    }
    std::size_t steps = 0;
    for (icaltimetype next = icalrecur_iterator_next(iterator.get()); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(iterator.get())) {
        if (++steps > kMostRuleSteps) {
            cut = true;
            break;
        }
        // The iterator's times are stamped with DTSTART's zone and date-ness so MomentOf reads
        // them as the item means them.
        next.zone = first.zone;
        next.is_date = first.is_date;
        const std::time_t at = MomentOf(next);
        // The iterator yields ascending times, so the first one past the window ends the walk.
        if (at > m_to)
            break;
        if (at >= m_from)
            starts.push_back({at, dayOf(next)});
    }
}

// Adds lunar-rule starts, each keeping DTSTART's clock time and zone on the day ChineseRuleDays
// gives.
void Expansion::addChineseStarts(const icalrecurrencetype &rule, std::vector<Occurrence> &starts) const
{
    const icaltimetype first = startOf(m_master);
    // The day list stops two days after the window's last local day; days beyond the window are
    // dropped by the filter in occurrences. For a window ending on 10 March, days run up to 12
    // March.
    const Date last = CivilFromDays(DaysFromCivil(LocalOf(m_to).date) + 2);
    for (const Date &day : ChineseRuleDays(rule, dayOf(first), last)) {
        icaltimetype time = first;
        time.year = day.year;
        time.month = day.month;
        time.day = day.day;
        starts.push_back({MomentOf(time), day});
    }
}

// The texts a ring carries; `overridden` marks texts that come from an override.
struct Texts {
    std::string title;
    std::string memo;
    bool overridden{false};
};

// An empty SUMMARY takes the fallback title, but only a missing DESCRIPTION takes the fallback
// memo, so an override with an empty DESCRIPTION rings with no memo.
Texts textsOf(icalcomponent *item, const Texts &fallback)
{
    Texts texts{OneLineText(TextOf(item, ICAL_SUMMARY_PROPERTY)), MultiLineText(TextOf(item, ICAL_DESCRIPTION_PROPERTY))};
    if (texts.title.empty())
        texts.title = fallback.title;
    if (icalcomponent_get_first_property(item, ICAL_DESCRIPTION_PROPERTY) == nullptr)
        texts.memo = fallback.memo;
    texts.overridden = icalcomponent_get_first_property(item, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    return texts;
}

// Gathers the rings of one item in the window [from, to), then turns them into ItemRings; `cut`
// records that the rule walk was cut short.
class RingList final {
public:
    RingList(std::time_t from, std::time_t to) : m_from{from}, m_to{to} {}

    // The rings of one occurrence starting at `start`, `length` seconds long.
    void add(std::time_t start, std::time_t length, const std::vector<ItemAlarm> &alarms, const Texts &texts)
    {
        for (const ItemAlarm &alarm : alarms) {
            // An absolute trigger ignores the occurrence; a relative one counts from the start, or
            // from the end when related to it. A start of 09:00 with a length of 3600 and an END
            // offset of -900 rings at 09:45.
            const std::time_t first = alarm.absolute ? *alarm.absolute : start + (alarm.fromEnd ? length : 0) + alarm.offset;
            // Ring 0 is the first ring and `repeat` further ones follow: repeat 2 with every 300
            // gives first, first+300 and first+600.
            for (int ring = 0; ring <= alarm.repeat; ++ring)
                put(first + static_cast<std::time_t>(ring) * alarm.every, texts);
        }
    }

    ItemRings finish()
    {
        std::ranges::sort(m_found, {}, [](const auto &ring) { return ring.first; });
        // A duplicate is a ring at the same moment with the same title, as when a DISPLAY and an
        // AUDIO alarm fire together.
        m_found.erase(std::unique(m_found.begin(), m_found.end(),
                          [](const auto &a, const auto &b) { return a.first == b.first && a.second.title == b.second.title; }),
            m_found.end());
        ItemRings rings;
        // put keeps up to one entry beyond kMostRings, so a size above the cap shows that rings
        // were lost.
        rings.cut = m_cut || m_found.size() > kMostRings;
        for (auto &[at, texts] : m_found) {
            if (rings.rings.size() == kMostRings)
                break;
            rings.rings.push_back({LocalOf(at), std::move(texts.title), std::move(texts.memo), texts.overridden});
        }
        return rings;
    }

    void cut() { m_cut = true; }

private:
    void put(std::time_t at, const Texts &texts)
    {
        // Collection stops just past the cap, which bounds memory for dense rules while still
        // letting finish detect the overflow.
        if (at >= m_from && at < m_to && m_found.size() <= kMostRings)
            m_found.emplace_back(at, texts);
    }

    std::time_t m_from;
    std::time_t m_to;
    std::vector<std::pair<std::time_t, Texts>> m_found;
    bool m_cut{false};
};

// The length can be negative when the end lies before the start; callers take its absolute value
// where it widens the window.
std::time_t lengthOf(icalcomponent *item)
{
    return MomentOf(endOf(item)) - MomentOf(startOf(item));
}

// The moment an override stands in for, and its day.
Occurrence replacedBy(icalcomponent *change)
{
    // The RECURRENCE-ID is read in the zone its own TZID names, so it can be compared with the
    // master's occurrences as a moment.
    icalproperty *property = icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY);
    const icaltimetype time = ZonedValue(change, property, icalcomponent_get_recurrenceid(change));
    return {MomentOf(time), dayOf(time)};
}

}  // namespace

// Alarms that do not ring, and ringing ones without a TRIGGER, are skipped and only counted, by
// action name, when `otherActions` is given.
std::vector<ItemAlarm> AlarmsOf(icalcomponent *item, std::map<std::string, int> *otherActions)
{
    std::vector<ItemAlarm> alarms;
    for (icalcomponent *valarm = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); valarm != nullptr;
         valarm = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT)) {
        icalproperty *action = icalcomponent_get_first_property(valarm, ICAL_ACTION_PROPERTY);
        icalproperty *trigger = icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY);
        const icalproperty_action kind = action != nullptr ? icalproperty_get_action(action) : ICAL_ACTION_NONE;
        if ((kind != ICAL_ACTION_DISPLAY && kind != ICAL_ACTION_AUDIO) || trigger == nullptr) {
            if (otherActions != nullptr) {
                // The action as the item names it: libical reads an unknown one (PROCEDURE, X-…) as X.
                const char *named = action != nullptr ? icalproperty_get_value_as_string(action) : nullptr;
                ++(*otherActions)[named != nullptr ? named : ""];
            }
            continue;
        }
        ItemAlarm alarm;
        alarm.sounds = kind == ICAL_ACTION_AUDIO;
        const icaltriggertype value = icalproperty_get_trigger(trigger);
        // A trigger with a date-time is absolute; otherwise its duration, in seconds, is an offset
        // from the start or, with RELATED=END, from the end.
        if (!icaltime_is_null_time(value.time)) {
            alarm.absolute = MomentOf(value.time);
        } else {
            alarm.offset = icaldurationtype_as_int(value.duration);
            icalparameter *related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
            alarm.fromEnd = related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END;
        }
        // REPEAT and DURATION come together or not at all; a pause under a second is none.
        icalproperty *repeat = icalcomponent_get_first_property(valarm, ICAL_REPEAT_PROPERTY);
        icalproperty *duration = icalcomponent_get_first_property(valarm, ICAL_DURATION_PROPERTY);
        // Repetitions are taken only when both properties are present and the pause is positive,
        // and REPEAT is held to 0–100, which bounds the rings one occurrence can add.
        if (repeat != nullptr && duration != nullptr) {
            const int every = icaldurationtype_as_int(icalproperty_get_duration(duration));
            if (every > 0) {
                alarm.repeat = std::clamp(icalproperty_get_repeat(repeat), 0, 100);
                alarm.every = every;
            }
        }
        alarms.push_back(alarm);
    }
    return alarms;
}

ItemRings RingsOfItem(icalcomponent *master, const std::vector<icalcomponent *> &overrides, const DateTime &from,
    const DateTime &to)
{
    const std::time_t begin = MomentOfLocal(from);
    const std::time_t end = MomentOfLocal(to);
    RingList list{begin, end};
    // An alarm on any override counts, so the implicit start ring is used only when no component
    // of the item has an alarm.
    bool anyAlarm = master != nullptr && !AlarmsOf(master).empty();
    for (icalcomponent *change : overrides)
        anyAlarm = anyAlarm || !AlarmsOf(change).empty();
    // Without any alarm the item rings at its start.
    const std::vector<ItemAlarm> atStart{ItemAlarm{}};
    const std::vector<ItemAlarm> masterAlarms = master == nullptr ? std::vector<ItemAlarm>{}
        : anyAlarm                                               ? AlarmsOf(master)
                                                                 : atStart;
    const Texts masterTexts
        = master != nullptr ? textsOf(master, {std::string(kUntitled), {}, false}) : Texts{std::string(kUntitled), {}, false};
    // A cancelled or completed master silences the whole item, its overrides included.
    if (master != nullptr && cancelled(master))
        return {};
    if (master != nullptr && !icaltime_is_null_time(startOf(master))) {
        // Occurrences whose alarms can fall in the window: an alarm may lie days
        // before or after its occurrence.
        std::time_t reach = kSecondsPerDay + std::abs(lengthOf(master));
        for (const ItemAlarm &alarm : masterAlarms)
            reach = std::max<std::time_t>(reach, kSecondsPerDay + std::abs(alarm.offset) + std::abs(lengthOf(master))
                    + static_cast<std::time_t>(alarm.repeat) * alarm.every);
        bool cut = false;
        std::vector<Occurrence> occurrences = Expansion{master, begin - reach, end + reach}.occurrences(cut);
        if (cut)
            list.cut();
        const bool allDay = icaltime_is_date(startOf(master));
        // Occurrences an override stands in for are removed so that they ring only through the
        // override; all-day items match by day, others by moment.
        for (icalcomponent *change : overrides) {
            const Occurrence replaced = replacedBy(change);
            std::erase_if(occurrences, [&](const Occurrence &at) {
                return allDay ? at.day == replaced.day : at.start == replaced.start;
            });
        }
        const std::time_t length = lengthOf(master);
        for (const Occurrence &occurrence : occurrences)
            list.add(occurrence.start, length, masterAlarms, masterTexts);
    }
    // Overrides are added after the master's occurrences and may lie outside the widened window;
    // put still filters their rings.
    for (icalcomponent *change : overrides) {
        if (cancelled(change))
            continue;
        const std::vector<ItemAlarm> own = AlarmsOf(change);
        // An override without alarms of its own uses the master's, or rings at its start when
        // there is no master.
        const std::vector<ItemAlarm> &alarms = !own.empty() ? own : master != nullptr ? masterAlarms : atStart;
        const icaltimetype start = startOf(change);
        // An override without a start of its own rings at the moment it replaces, with a length of
        // zero.
        const std::time_t at = icaltime_is_null_time(start) ? replacedBy(change).start : MomentOf(start);
        list.add(at, icaltime_is_null_time(start) ? 0 : lengthOf(change), alarms, textsOf(change, masterTexts));
    }
    return list.finish();
}

ItemRings RingsOfKeptItem(const std::string &text, const std::string &uid, const DateTime &from, const DateTime &to)
{
    const ComponentPtr root = ParseCalendar(text, "kept item " + uid).root;
    std::vector<icalcomponent *> calendars;
    // The parsed root may itself be the VCALENDAR or hold several of them, so both are searched.
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT)
        calendars.push_back(root.get());
    for (icalcomponent *calendar = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
         calendar != nullptr; calendar = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
        calendars.push_back(calendar);
    icalcomponent *master = nullptr;
    std::vector<icalcomponent *> overrides;
    for (icalcomponent *calendar : calendars) {
        for (const icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
            for (icalcomponent *item = icalcomponent_get_first_component(calendar, kind); item != nullptr;
                 item = icalcomponent_get_next_component(calendar, kind)) {
                if (TextOf(item, ICAL_UID_PROPERTY) != uid)
                    continue;
                // Every component with a RECURRENCE-ID is an override; of those without one, only
                // the first found, VEVENTs before VTODOs, becomes the master and the rest are
                // ignored.
                if (icalcomponent_get_first_property(item, ICAL_RECURRENCEID_PROPERTY) != nullptr)
                    overrides.push_back(item);
                else if (master == nullptr)
                    master = item;
            }
        }
    }
    if (master == nullptr && overrides.empty())
        throw CalendarError("kept item " + uid + " holds no event or to-do of that UID");
    return RingsOfItem(master, overrides, from, to);
}

}  // namespace tockly::calendar
