// The one mapping as the sync uses it: items as other calendars write them
// read as the reminder the program rings, our own tasks read back exactly,
// the sync's older items still read (and marked to go up again), and a change
// made here to another program's item changes only what it says.

#include "calendar/EventMapping.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "calendar/CalendarError.h"
#include "calendar/ItemPatch.h"
#include "store/DueText.h"
#include "store/TaskRow.h"

namespace tockly::calendar {
namespace {

// A fixed "now" keeps every expectation independent of the clock. TaskOf and ItemOf are both given
// it.
const DateTime kNow{{2026, 12, 13}, {10, 0, 0}};

// Wraps the event lines and the alarm in a calendar from another program, with UID x and SUMMARY
// trip; the cases below check both.
std::string item(const std::string &event, const std::string &alarm)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//other//EN\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTAMP:20261201T000000Z\r\n"
        "SUMMARY:trip\r\n" + event + alarm + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

std::string alarm(const std::string &lines)
{
    return "BEGIN:VALARM\r\n" + lines + "END:VALARM\r\n";
}

// The time is always 07:30:00, and the due text is composed from date, time and repeat. repeat
// must be an integer string, or std::stoi throws. Program tasks ("程序") also get run mode "3".
TaskRecord record(std::string kind, std::string calendar, std::string repeat, std::string date, std::string memo)
{
    TaskRecord task;
    task.kind = std::move(kind);
    task.title = "t";
    task.memo = std::move(memo);
    task.date = std::move(date);
    task.time = "07:30:00";
    task.calendar = std::move(calendar);
    task.repeat = std::move(repeat);
    task.dueText = ComposeDueText(ReadDate(task.date), ReadTime(task.time), std::stoi(task.repeat));
    if (task.kind == "程序")
        task.runMode = "3";
    return task;
}

class EventMappingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Local time becomes UTC+8 all year, so a UTC time reads 8 hours later: 06:00Z is 14:00
        // local.
        setenv("TZ", "Asia/Shanghai", 1);  // UTC+8, no summer time
        tzset();
    }
    EventMapping mapping;
};

TEST_F(EventMappingTest, OtherClientsAlarmsRingAtTheirMoment)
{
    struct Case {
        const char *name;
        std::string text;
        std::string moment;  // "" : no reminder
        std::string repeat{"1"};
        std::string status{"0"};
        std::string kind{"日程"};  // a sound makes an alarm
        bool onItem{false};        // rings on the item's own expansion, not the row's rule
    };
    // 06:00Z to 07:00Z is 14:00 to 15:00 local.
    const std::string start = "DTSTART:20270610T060000Z\r\nDTEND:20270610T070000Z\r\n";
    // The expected moments are traced in local time. -PT15M before 06:00Z gives 05:45Z, which is
    // 13:45. PT5M after the 07:00Z end gives 15:05. The absolute trigger 23:00Z on 9 June gives
    // 07:00 on 10 June. A whole day of 10 June minus six hours gives 18:00 the evening before. A
    // floating 09:00 stays 09:00. A daily rule maps to repeat "3", a weekly one to "4". An
    // ACKNOWLEDGED line sets status "1". An audio alarm gives kind "闹钟".
    const Case cases[] = {
        {"15 minutes before a UTC start", item(start, alarm("ACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:a\r\n")),
            "2027-06-10 13:45:00"},
        {"after the end", item(start, alarm("ACTION:AUDIO\r\nTRIGGER;RELATED=END:PT5M\r\n")), "2027-06-10 15:05:00",
            "1", "0", "闹钟"},
        {"an absolute trigger", item(start, alarm("ACTION:DISPLAY\r\nTRIGGER;VALUE=DATE-TIME:20270609T230000Z\r\n")),
            "2027-06-10 07:00:00"},
        {"a whole day, the evening before", item("DTSTART;VALUE=DATE:20270610\r\n",
            alarm("ACTION:DISPLAY\r\nTRIGGER:-PT6H\r\n")), "2027-06-09 18:00:00"},
        {"floating time", item("DTSTART:20270610T090000\r\n", alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")),
            "2027-06-10 09:00:00"},
        {"a plain daily rule", item("DTSTART:20260610T060000Z\r\nRRULE:FREQ=DAILY\r\n",
            alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")), "2026-06-10 14:00:00", "3"},
        {"a daily rule half a year on: rung on the item from its first occurrence", item(start + "RRULE:FREQ=DAILY\r\n",
            alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")), "2027-06-10 14:00:00", "3", "0", "日程", true},
        {"weekly on the start's weekday", item("DTSTART:20260610T060000Z\r\nRRULE:FREQ=WEEKLY;BYDAY=WE\r\n",
            alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")), "2026-06-10 14:00:00", "4"},
        {"a rule the table cannot hold: rung on the item", item(start + "RRULE:FREQ=DAILY;INTERVAL=2\r\n",
            alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")), "2027-06-10 14:00:00", "3", "0", "日程", true},
        {"acknowledged elsewhere", item(start, alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\nACKNOWLEDGED:20270610T060100Z\r\n")),
            "2027-06-10 14:00:00", "1", "1"},
        {"past, still the reminder it was", item("DTSTART:20261201T020000Z\r\n", alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")),
            "2026-12-01 10:00:00"},
        {"an e-mail alarm only", item(start, alarm("ACTION:EMAIL\r\nTRIGGER:PT0S\r\nSUMMARY:s\r\nDESCRIPTION:d\r\n"
            "ATTENDEE:mailto:a@b.c\r\n")), ""},
        {"no alarm", item(start, ""), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument names the item for messages, and kNow is the moment the reading is
        // judged against.
        const ItemReading read = mapping.TaskOf(c.text, "item.ics", kNow);
        EXPECT_EQ(read.uid, "x");
        // Every case is another program's item: marked outside and never marked for rewriting.
        EXPECT_TRUE(read.outside);
        EXPECT_FALSE(read.rewrite);
        if (c.moment.empty()) {
            // An item with only an e-mail alarm, or none, gives no task at all, while uid and
            // outside are still read.
            EXPECT_FALSE(read.task);
            continue;
        }
        ASSERT_TRUE(read.task);
        const TaskRecord task = RecordFromTask(*read.task);
        // The task's date and time, as a record, must give the same moment string the reading
        // reports.
        EXPECT_EQ(task.date + " " + task.time, c.moment);
        EXPECT_EQ(read.moment, c.moment);
        EXPECT_EQ(task.repeat, c.repeat);
        EXPECT_EQ(read.ringsOnItem, c.onItem);
        EXPECT_EQ(task.status, c.status);
        EXPECT_EQ(task.kind, c.kind);
        EXPECT_EQ(task.title, "trip");
    }
}

TEST_F(EventMappingTest, OurTasksComeBackExactlyAndActingOnesSwitchedOff)
{
    struct Case {
        const char *name;
        TaskRecord task;
        std::string status;
    };
    // A done one-time reminder and a switched-off daily alarm: both carry status "1" and must come
    // back with it.
    TaskRecord done = record("日程", "阳历", "1", "2027-01-02", "done\nhere");
    done.status = "1";
    TaskRecord off = record("闹钟", "阳历", "3", "2027-01-02", "");
    off.status = "1";
    // The weekly program and the daily shutdown are written with status "0" and expected back as
    // "1", switched off. Every other field of every case must come back exactly.
    const Case cases[] = {
        {"a one-time reminder with a memo of two lines", record("日程", "阳历", "1", "2027-01-02", "a\nb"), "0"},
        {"a done one-time reminder", done, "1"},
        {"a daily alarm switched off", off, "1"},
        {"a monthly alarm on the 31st, dated ahead", record("闹钟", "阳历", "5", "2027-01-31", ""), "0"},
        {"a daily alarm dated three weeks ahead", record("闹钟", "阳历", "3", "2027-01-03", ""), "0"},
        {"a lunar yearly countdown", record("计时", "农历", "6", "2027-08-15", "moon"), "0"},
        {"a weekly program", record("程序", "阳历", "4", "2027-01-03", "/usr/bin/true"), "1"},
        {"a daily shutdown", record("关机", "阳历", "3", "2027-01-03", ""), "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No kept origin: the item is written fresh from the task alone, under uid "uid-1".
        const std::string text = mapping.ItemOf(TaskFromRecord(c.task), "uid-1", std::nullopt, kNow);
        const ItemReading back = mapping.TaskOf(text, "item.ics", kNow);
        ASSERT_TRUE(back.task) << text;
        EXPECT_FALSE(back.outside);
        EXPECT_FALSE(back.rewrite);
        TaskRecord expected = c.task;
        expected.status = c.status;
        EXPECT_EQ(RecordFromTask(*back.task), expected) << text;
        // A done reminder is acknowledged (RFC 9074) where other clients look.
        EXPECT_EQ(text.find("ACKNOWLEDGED") != std::string::npos, c.task.status == "1" && c.task.repeat == "1") << text;
        // A done or switched-off repeating task keeps its status in X-TOCKLY-STATUS instead. Each
        // case has exactly one of the two lines, or neither.
        EXPECT_EQ(text.find("X-TOCKLY-STATUS") != std::string::npos, c.task.status == "1" && c.task.repeat != "1")
            << text;
    }
}

TEST_F(EventMappingTest, TheSyncsOlderItemsStillReadAndAreMarkedToGoUpAgain)
{
    // The older form keeps the task's fields in X-TOCKLY-SYNC-* lines. Its DTSTART is Gregorian 15
    // August, while the fields say lunar, yearly.
    const std::string older = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tockly2011//Tockly2011//ZH\r\n"
        "BEGIN:VEVENT\r\nUID:old-1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:中秋\r\nCATEGORIES:闹钟\r\n"
        "DTSTART;TZID=Asia/Shanghai:20270815T073000\r\nX-TOCKLY-SYNC-KIND:闹钟\r\nX-TOCKLY-SYNC-CALENDAR:农历\r\n"
        "X-TOCKLY-SYNC-REPEAT:6\r\nX-TOCKLY-SYNC-DATE:2027-08-15\r\nX-TOCKLY-SYNC-TIME:07:30:00\r\n"
        "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const ItemReading read = mapping.TaskOf(older, "old-1.ics", kNow);
    ASSERT_TRUE(read.task);
    // rewrite marks the item to be uploaded again in the current form; the fields still come from
    // the X-TOCKLY-SYNC lines.
    EXPECT_TRUE(read.rewrite);
    EXPECT_FALSE(read.outside);
    const TaskRecord task = RecordFromTask(*read.task);
    EXPECT_EQ(task.calendar, "农历");
    EXPECT_EQ(task.repeat, "6");
    EXPECT_EQ(task.date, "2027-08-15");
    // Written again, it rings on the lunar days: 2027-09-15 first, not on Gregorian 15 August.
    const std::string again = mapping.ItemOf(*read.task, read.uid, std::nullopt, kNow);
    // Lunar 8/15 of 2027 falls on Gregorian 2027-09-15 at 07:30 Shanghai time. Later years follow
    // as RDATE lines, and no X-TOCKLY-SYNC line is left.
    EXPECT_NE(again.find("DTSTART;TZID=Asia/Shanghai:20270915T073000"), std::string::npos) << again;
    EXPECT_NE(again.find("RDATE"), std::string::npos) << again;
    EXPECT_EQ(again.find("X-TOCKLY-SYNC"), std::string::npos) << again;
}

// Another client's event: DTEND, LOCATION, CATEGORIES, a rule with a count,
// an override, two alarms, an unknown property and a zone of its own.
const std::string kOtherEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//other//EN\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nTZOFFSETFROM:+0100\r\n"
    "TZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:phone-7\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:standup\r\nLOCATION:room 4\r\n"
    "CATEGORIES:work,team\r\nX-PHONE-COLOUR:teal\r\nDTSTART;TZID=Europe/Berlin:20270104T140000\r\n"
    "DTEND;TZID=Europe/Berlin:20270104T150000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=5\r\n"
    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:soon\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:phone-7\r\nDTSTAMP:20261201T000000Z\r\nRECURRENCE-ID;TZID=Europe/Berlin:20270106T140000\r\n"
    "SUMMARY:standup (moved)\r\nDTSTART;TZID=Europe/Berlin:20270106T160000\r\n"
    "DTEND;TZID=Europe/Berlin:20270106T170000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// The item's lines, libical's form, but those that name one of `changed`.
std::vector<std::string> linesBut(const std::string &text, const std::vector<std::string> &changed)
{
    // Both texts go through libical's parser and writer, so two items are compared in one written
    // form, whatever their original folding or spacing.
    const ComponentPtr parsed{icalparser_parse_string(text.c_str())};
    const std::string written = icalcomponent_as_ical_string(parsed.get());
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < written.size()) {
        const std::size_t end = written.find("\r\n", at);
        const std::string line = written.substr(at, end - at);
        at = end + 2;
        // A line is dropped when it starts with any of the names. "DTSTART" therefore also drops
        // the DTSTART lines inside the VTIMEZONE, on both sides alike.
        if (std::none_of(changed.begin(), changed.end(), [&](const std::string &name) { return line.starts_with(name); }))
            lines.push_back(line);
    }
    return lines;
}

TEST_F(EventMappingTest, AChangeHereChangesOnlyWhatItSaysInAnotherProgramsItem)
{
    const ItemReading read = mapping.TaskOf(kOtherEvent, "phone-7.ics", kNow);
    ASSERT_TRUE(read.task);
    ASSERT_TRUE(read.outside);
    // The original text and the moment it was read at let ItemOf change that item in place, rather
    // than write a new one from the task.
    const KeptOrigin kept{kOtherEvent, read.moment};

    Task renamed = *read.task;
    renamed.title = "daily standup";
    // Inactive means done, so the rewritten item gains an ACKNOWLEDGED line; that, and the changed
    // SUMMARY, are the only lines that may differ.
    renamed.active = false;
    const std::string done = mapping.ItemOf(renamed, read.uid, kept, kNow);
    EXPECT_EQ(linesBut(done, {"SUMMARY", "ACKNOWLEDGED"}), linesBut(kOtherEvent, {"SUMMARY", "ACKNOWLEDGED"}));
    EXPECT_NE(done.find("SUMMARY:daily standup"), std::string::npos) << done;
    EXPECT_NE(done.find("SUMMARY:standup (moved)"), std::string::npos) << done;  // the override's own title
    // Acknowledged up to its first occurrence (RFC 9074): the later ones still ring.
    EXPECT_TRUE(mapping.TaskOf(done, "phone-7.ics", kNow).task->active);

    // A new moment an hour later: start and end move together, the alarms keep their offsets.
    Task later = *read.task;
    // One hour later, written back in the item's own zone: 14:00 Berlin becomes 15:00. The end
    // moves from 15:00 to 16:00, and the override's RECURRENCE-ID moves from 14:00 to 15:00 on 6
    // January.
    later.time = TimeOfDay{later.time->hour + 1, later.time->minute, later.time->second};
    const std::string moved = mapping.ItemOf(later, read.uid, kept, kNow);
    EXPECT_NE(moved.find("DTSTART;TZID=Europe/Berlin:20270104T150000"), std::string::npos) << moved;
    EXPECT_NE(moved.find("DTEND;TZID=Europe/Berlin:20270104T160000"), std::string::npos) << moved;
    EXPECT_NE(moved.find("RECURRENCE-ID;TZID=Europe/Berlin:20270106T150000"), std::string::npos) << moved;
    EXPECT_EQ(linesBut(moved, {"DTSTART", "DTEND", "RECURRENCE-ID"}),
        linesBut(kOtherEvent, {"DTSTART", "DTEND", "RECURRENCE-ID"}));
}

// A series moved to another day takes its weekdays and its end along; a rule
// that pins what the move cannot carry refuses it rather than ring elsewhere.
TEST_F(EventMappingTest, ARuleMovesWithItsStartOrRefusesTheMove)
{
    // The alarm rings an hour before the 14:00 start, at 13:00 on Monday the 4th. A move to
    // Tuesday 15:00 shifts the series by one day and two hours. MO,WE,FR becomes TU,TH,SA,
    // SA,SU,MO becomes SU,MO,TU, and UNTIL 06:00Z on the 10th becomes 08:00Z on the 11th. The
    // first Monday of a month, a fixed month day, a year day or two fixed hours cannot follow the
    // shift, so those moves throw. A move of exactly 24 hours, or one on the same day with no
    // BYHOUR, keeps the rule as written.
    struct Case {
        const char *rule;
        DateTime to;  // the moved moment (from Monday 2027-01-04 13:00)
        const char *moved;  // the rule as written after the move; none: refused
    };
    const std::vector<Case> cases{
        {"FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=5", {{2027, 1, 5}, {15, 0, 0}}, "RRULE:FREQ=WEEKLY;COUNT=5;BYDAY=TU,TH,SA"},
        {"FREQ=WEEKLY;BYDAY=SA,SU,MO", {{2027, 1, 5}, {15, 0, 0}}, "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,SU"},
        {"FREQ=DAILY;UNTIL=20270110T060000Z", {{2027, 1, 5}, {15, 0, 0}}, "RRULE:FREQ=DAILY;UNTIL=20270111T080000Z"},
        {"FREQ=MONTHLY;BYDAY=1MO", {{2027, 1, 5}, {15, 0, 0}}, nullptr},
        {"FREQ=MONTHLY;BYMONTHDAY=4", {{2027, 1, 5}, {15, 0, 0}}, nullptr},
        {"FREQ=YEARLY;BYYEARDAY=4", {{2027, 1, 5}, {15, 0, 0}}, nullptr},
        {"FREQ=DAILY;BYHOUR=14,18", {{2027, 1, 5}, {15, 0, 0}}, nullptr},
        {"FREQ=DAILY;BYHOUR=14", {{2027, 1, 5}, {13, 0, 0}}, "RRULE:FREQ=DAILY;BYHOUR=14"},  // the same time a day later
        {"FREQ=MONTHLY;BYDAY=1MO;BYMONTHDAY=4", {{2027, 1, 4}, {15, 0, 0}}, "RRULE:FREQ=MONTHLY;BYDAY=1MO;BYMONTHDAY=4"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.rule);
        const std::string text = item(std::string("DTSTART;TZID=Asia/Shanghai:20270104T140000\r\nRRULE:") + test.rule
                + "\r\n", alarm("ACTION:AUDIO\r\nTRIGGER:-PT1H\r\n"));
        // The kept moment is the alarm's: the 14:00 start minus the one-hour trigger.
        const KeptOrigin kept{text, "2027-01-04 13:00:00"};
        Task moved = TaskFromRecord(record("闹钟", "阳历", "3", "2027-01-04", ""));
        // The title matches the item's SUMMARY, so only the moment differs from the kept item.
        moved.title = "trip";
        moved.date = test.to.date;
        moved.time = test.to.time;
        if (test.moved == nullptr) {
            EXPECT_THROW(mapping.ItemOf(moved, "x", kept, kNow), CalendarError);
            continue;
        }
        const std::string written = mapping.ItemOf(moved, "x", kept, kNow);
        // The line end is part of the search, so a longer rule that merely starts with the
        // expected text does not pass.
        EXPECT_NE(written.find(std::string(test.moved) + "\r\n"), std::string::npos) << written;
    }
}

TEST_F(EventMappingTest, TextThatIsNoCalendarIsRefused)
{
    // Text with no calendar structure throws CalendarError rather than giving an empty reading.
    EXPECT_THROW(mapping.TaskOf("hello", "item.ics", kNow), CalendarError);
}

}  // namespace
}  // namespace tockly::calendar
