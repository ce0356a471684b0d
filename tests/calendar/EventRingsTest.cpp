// What other calendars ring for an exported task and for the item the sync
// sends: the text is read back by libical, and libical's expansion of each
// event (DTSTART, RRULE, RDATE; an acknowledged alarm rings no more) must give
// exactly the moments at which the scan brings the task due over two years.
// Run under several time zones (TZ), one with summer time.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/CalendarTestTasks.h"
#include "calendar/EventMapping.h"
#include "calendar/EventWriter.h"
#include "calendar/LocalZone.h"
#include "calendar/IcalPointers.h"

namespace tockly::calendar {
namespace {

// Both sides are checked over this same window: exactly two years, noon to noon, starting at the
// writer's own "now".
const DateTime kNow{{2027, 1, 10}, {12, 0, 0}};
const DateTime kTwoYearsOn{{2029, 1, 10}, {12, 0, 0}};

DateTime wallTime(const icaltimetype &time)
{
    // Only the date and clock fields are copied and the zone is dropped, so times compare as
    // wall-clock readings in the zone the event was written in.
    return {{time.year, time.month, time.day}, {time.hour, time.minute, time.second}};
}

// libical's occurrences of one event in [from, to], as wall-clock times of
// the event's zone.
std::vector<DateTime> libicalRings(icalcomponent *event, const DateTime &from, const DateTime &to)
{
    // An event without a VALARM rings nothing here. It can only match a task for which the program
    // also finds no rings.
    icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    if (alarm == nullptr)
        return {};
    // RFC 9074: nothing at or before the moment the alarm was acknowledged rings.
    DateTime acknowledged{};
    if (icalproperty *property = icalcomponent_get_first_property(alarm, ICAL_ACKNOWLEDGED_PROPERTY))
        acknowledged = LocalWallTime(icalproperty_get_acknowledged(property));
    std::vector<DateTime> rings;
    // The window is closed at both ends, but the acknowledged bound is strict: a moment equal to
    // the acknowledged time is dropped.
    const auto keep = [&](const DateTime &moment) {
        if (from <= moment && moment <= to && acknowledged < moment)
            rings.push_back(moment);
    };
    icalproperty *start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    const icaltimetype dtstart = icalproperty_get_dtstart(start);
    icalproperty *rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (rule == nullptr) {
        keep(wallTime(dtstart));
    } else {
        // The rule is expanded from a zoneless copy of DTSTART, so each occurrence keeps the
        // start's clock fields. A daily 07:00 stays at 07:00 across a summer-time change instead
        // of shifting by an hour.
        icaltimetype floating = dtstart;
        floating.zone = nullptr;
        const RecurIteratorPtr iterator{icalrecur_iterator_new(icalproperty_get_rrule(rule), floating)};
        for (icaltimetype next = icalrecur_iterator_next(iterator.get()); !icaltime_is_null_time(next);
             next = icalrecur_iterator_next(iterator.get())) {
            // Occurrences arrive in order, so the first one after `to` ends the walk; a rule with
            // no end would otherwise never stop. Moments before `from` are still walked and are
            // filtered out by `keep`.
            if (to < wallTime(next))
                break;
            keep(wallTime(next));
        }
    }
    // RDATEs are added whether or not there is an RRULE, and each one passes the same window and
    // acknowledgement test.
    for (icalproperty *date = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); date != nullptr;
         date = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY))
        keep(wallTime(icalproperty_get_rdate(date).time));
    // RDATEs are appended after the rule's occurrences, so the list must be sorted before it is
    // compared with the program's rings.
    std::sort(rings.begin(), rings.end());
    return rings;
}

class EventRingsTest : public ::testing::Test {
protected:
    // The writer uses the computer's zone, so the TZ each run sets decides the TZID and wall times
    // written into every event.
    EventWriter m_writer{LocalZone::Computer(), ExportOptions{kNow, 10, false}};
};

// Every task, and a done one-time reminder beside them.
std::vector<Task> everyTask()
{
    std::vector<Task> tasks = test::EveryKindAndRepeat();
    Task done = test::MakeTask(TaskKind::Schedule, Repeat::Once, CalendarKind::Gregorian, {2027, 3, 1}, {9, 0, 0}, "done");
    // The inactive one-time reminder is expected to ring nothing. Its exported event must
    // therefore carry no alarm, or one whose expansion is entirely cut off.
    done.active = false;
    tasks.push_back(done);
    return tasks;
}

// The events of `text`, in order, ring as the program rings `tasks`.
void expectRingsOf(const std::string &text, const std::vector<Task> &tasks, std::size_t &i)
{
    // Events are matched to tasks by position. `i` is owned by the caller and carries across
    // calls, so one task's item can be checked per call.
    const ComponentPtr calendar{icalparser_parse_string(text.c_str())};
    ASSERT_NE(calendar, nullptr);
    for (icalcomponent *event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         event != nullptr; event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT), ++i) {
        ASSERT_LT(i, tasks.size());
        const Task &task = tasks[i];
        EXPECT_EQ(icalcomponent_count_errors(event), 0) << task.title;
        const std::vector<DateTime> program = task.active ? test::ProgramRings(task, kNow, kTwoYearsOn)
                                                          : std::vector<DateTime>{};
        // A repeating task that never rings in the window would make the equality below pass with
        // nothing checked. Only a one-time task may have no rings.
        EXPECT_FALSE(program.empty() && task.repeat != Repeat::Once) << task.title << " never rings";
        EXPECT_EQ(libicalRings(event, kNow, kTwoYearsOn), program) << task.title;
    }
}

TEST_F(EventRingsTest, LibicalRingsEveryExportedTaskWhenTheProgramDoes)
{
    const std::vector<Task> tasks = everyTask();
    std::vector<ComponentPtr> events;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        events.push_back(m_writer.EventFromTask(tasks[i], "uid-" + std::to_string(i)));
    std::size_t i = 0;
    expectRingsOf(m_writer.WriteCalendar(std::move(events)), tasks, i);
    // Reaching the full count shows that the written calendar has exactly one event per task, with
    // none missing.
    EXPECT_EQ(i, tasks.size());
}

TEST_F(EventRingsTest, LibicalRingsEveryItemTheSyncSendsWhenTheProgramDoes)
{
    const std::vector<Task> tasks = everyTask();
    const EventMapping mapping;
    std::size_t i = 0;
    for (const Task &task : tasks)
        expectRingsOf(mapping.ItemOf(task, "uid-" + std::to_string(i), std::nullopt, kNow), tasks, i);
    EXPECT_EQ(i, tasks.size());
}

TEST_F(EventRingsTest, EachKindRingsWithItsAlarmAndAnExpiredTaskWithNone)
{
    // Each active kind must get exactly one alarm that fires at the due moment (PT0S). Only the
    // Alarm kind plays a sound; the others display.
    const struct {
        TaskKind kind;
        bool active;
        const char *action;  // none: no alarm
    } cases[] = {
        {TaskKind::Alarm, true, "AUDIO"},
        {TaskKind::Schedule, true, "DISPLAY"},
        {TaskKind::Countdown, true, "DISPLAY"},
        {TaskKind::Program, true, "DISPLAY"},
        {TaskKind::Shutdown, true, "DISPLAY"},
        {TaskKind::Alarm, false, nullptr},  // a repeat switched off
    };
    for (const auto &c : cases) {
        Task task = test::MakeTask(c.kind, Repeat::Daily, CalendarKind::Gregorian, {2027, 2, 1}, {7, 0, 0}, "t");
        task.active = c.active;
        const ComponentPtr event = m_writer.EventFromTask(task, "uid");
        icalcomponent *alarm = icalcomponent_get_first_component(event.get(), ICAL_VALARM_COMPONENT);
        // A null action marks a switched-off repeating task, which is written with no VALARM at
        // all.
        if (c.action == nullptr) {
            EXPECT_EQ(alarm, nullptr);
            continue;
        }
        ASSERT_NE(alarm, nullptr);
        const std::string text = icalcomponent_as_ical_string(alarm);
        EXPECT_NE(text.find(std::string("ACTION:") + c.action), std::string::npos) << text;
        EXPECT_NE(text.find("TRIGGER:PT0S"), std::string::npos) << text;
    }
}

TEST_F(EventRingsTest, ChineseRulesCountTheLeapMonthAsItsMonth)
{
    // The zone is fixed here so that the TZID in the listed RDATEs is known whatever TZ the run
    // sets.
    EventWriter writer{LocalZone::Named("Asia/Shanghai"), ExportOptions{kNow, 10, true}};
    const Task yearly
        = test::MakeTask(TaskKind::Alarm, Repeat::Yearly, CalendarKind::Lunar, {2028, 5, 15}, {9, 0, 0}, "端午后");
    const ComponentPtr event = writer.EventFromTask(yearly, "u");
    const icalrecurrencetype rule
        = icalproperty_get_rrule(icalcomponent_get_first_property(event.get(), ICAL_RRULE_PROPERTY));
    ASSERT_NE(rule.rscale, nullptr);
    EXPECT_STREQ(rule.rscale, "CHINESE");
    EXPECT_EQ(rule.freq, ICAL_YEARLY_RECURRENCE);
    // BYMONTH holds both the 5th month and the leap 5th month, so the 15th of either month matches
    // the rule.
    EXPECT_EQ(rule.by_month_day[0], 15);
    EXPECT_EQ(icalrecurrencetype_month_month(rule.by_month[0]), 5);
    EXPECT_FALSE(icalrecurrencetype_month_is_leap(rule.by_month[0]));
    EXPECT_EQ(icalrecurrencetype_month_month(rule.by_month[1]), 5);
    EXPECT_TRUE(icalrecurrencetype_month_is_leap(rule.by_month[1]));
    // The rule covers every occurrence, so no dates are listed alongside it.
    EXPECT_EQ(icalcomponent_get_first_property(event.get(), ICAL_RDATE_PROPERTY), nullptr);
    // The lunar weekly rule has no RFC 7529 form: its days stay listed.
    const Task weekly
        = test::MakeTask(TaskKind::Alarm, Repeat::Weekly, CalendarKind::Lunar, {2028, 5, 15}, {9, 0, 0}, "周");
    const std::string listed = icalcomponent_as_ical_string(writer.EventFromTask(weekly, "w").get());
    // The listed dates carry the writer's zone, here Asia/Shanghai.
    EXPECT_NE(listed.find("RDATE;TZID=Asia/Shanghai:"), std::string::npos) << listed;
}

}  // namespace
}  // namespace tockly::calendar
