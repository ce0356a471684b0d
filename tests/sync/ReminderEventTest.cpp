// Items as other calendars write them, read as the reminder the program rings,
// and our own tasks read back exactly.

#include "sync/ReminderEvent.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "calendar/CalendarError.h"
#include "store/DueText.h"

namespace tockly::sync {
namespace {

// The moment at which every ItemOf call writes its item.
const DateTime kNow{{2026, 12, 13}, {10, 0, 0}};

// Wraps the event's own lines and its alarm in one VEVENT with UID x and SUMMARY trip, so every
// task read back is titled "trip".
std::string item(const std::string &event, const std::string &alarm)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//other//EN\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTAMP:20261201T000000Z\r\n"
        "SUMMARY:trip\r\n" + event + alarm + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

std::string alarm(const std::string &lines)
{
    return "BEGIN:VALARM\r\n" + lines + "END:VALARM\r\n";
}

class ReminderEventTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // UTC+8 turns each UTC moment below into the local time eight hours later; for example,
        // 06:00Z becomes 14:00.
        setenv("TZ", "Asia/Shanghai", 1);  // UTC+8, no summer time
        tzset();
    }
    // Each test gets its own mapping, built with the fixture.
    ReminderEvent mapping;
};

TEST_F(ReminderEventTest, OtherClientsAlarmsRingAtTheirMoment)
{
    struct Case {
        const char *name;
        std::string text;
        std::string moment;  // "" : no reminder
        std::string repeat{"1"};
        std::string status{"0"};
    };
    // The event runs from 14:00 to 15:00 local time on 2027-06-10.
    const std::string start = "DTSTART:20270610T060000Z\r\nDTEND:20270610T070000Z\r\n";
    // Traced moments: -PT15M before 14:00 gives 13:45, and five minutes after the 15:00 end gives
    // 15:05. 23:00Z on the 9th gives 07:00 on the 10th, and six hours before the whole day's local
    // midnight gives 18:00 on the 9th. A time without a zone is taken as local and stays 09:00. A
    // daily rule maps to repeat "3" and a weekly one on the start's weekday to "4"; any other rule
    // rings once, as "1".
    const Case cases[] = {
        {"15 minutes before a UTC start", item(start, alarm("ACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:a\r\n")),
            "2027-06-10 13:45:00"},
        {"after the end", item(start, alarm("ACTION:AUDIO\r\nTRIGGER;RELATED=END:PT5M\r\n")), "2027-06-10 15:05:00"},
        {"an absolute trigger", item(start, alarm("ACTION:DISPLAY\r\nTRIGGER;VALUE=DATE-TIME:20270609T230000Z\r\n")),
            "2027-06-10 07:00:00"},
        {"a whole day, the evening before", item("DTSTART;VALUE=DATE:20270610\r\n",
            alarm("ACTION:DISPLAY\r\nTRIGGER:-PT6H\r\n")), "2027-06-09 18:00:00"},
        {"floating time", item("DTSTART:20270610T090000\r\n", alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")),
            "2027-06-10 09:00:00"},
        {"a plain daily rule", item(start + "RRULE:FREQ=DAILY\r\n", alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")),
            "2027-06-10 14:00:00", "3"},
        {"weekly on the start's weekday", item(start + "RRULE:FREQ=WEEKLY;BYDAY=TH\r\n",
            alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")), "2027-06-10 14:00:00", "4"},
        {"weekly on another weekday than the start rings once", item(start + "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n",
            alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")), "2027-06-10 14:00:00", "1"},
        {"a rule the table cannot hold rings once", item(start + "RRULE:FREQ=DAILY;INTERVAL=2\r\n",
            alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\n")), "2027-06-10 14:00:00", "1"},
        {"acknowledged elsewhere", item(start, alarm("ACTION:DISPLAY\r\nTRIGGER:PT0S\r\nACKNOWLEDGED:20270610T060100Z\r\n")),
            "2027-06-10 14:00:00", "1", "1"},
        {"an e-mail alarm only", item(start, alarm("ACTION:EMAIL\r\nTRIGGER:PT0S\r\nSUMMARY:s\r\nDESCRIPTION:d\r\n"
            "ATTENDEE:mailto:a@b.c\r\n")), ""},
        {"no alarm", item(start, ""), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An item gives no task when it has no alarm, or when its only alarm is an e-mail one, as
        // the last two cases show.
        const std::optional<TaskRecord> task = mapping.TaskOf(c.text);
        if (c.moment.empty()) {
            EXPECT_FALSE(task);
            continue;
        }
        ASSERT_TRUE(task);
        // Date and time are compared as one "YYYY-MM-DD HH:MM:SS" text.
        EXPECT_EQ(task->date + " " + task->time, c.moment);
        EXPECT_EQ(task->repeat, c.repeat);
        EXPECT_EQ(task->status, c.status);
        // In every case here, an item from another calendar comes back with the kind "日程".
        EXPECT_EQ(task->kind, "日程");
        EXPECT_EQ(task->title, "trip");
    }
}

TEST_F(ReminderEventTest, OurTasksComeBackExactlyAndActingOnesSwitchedOff)
{
    struct Case {
        const char *name;
        TaskRecord task;
        std::string status;
    };
    // Builds a record as the program stores one, with its dueText composed from date, time and
    // repeat, so the round trip can compare every field.
    const auto task = [](std::string kind, std::string calendar, std::string repeat, std::string date, std::string memo) {
        TaskRecord record;
        record.kind = std::move(kind);
        record.title = "t";
        record.memo = std::move(memo);
        record.date = std::move(date);
        record.time = "07:30:00";
        record.calendar = std::move(calendar);
        record.repeat = std::move(repeat);
        record.dueText = ComposeDueText(ReadDate(record.date), ReadTime(record.time), std::stoi(record.repeat));
        // Program tasks carry a run mode as well.
        if (record.kind == "程序")
            record.runMode = "3";
        return record;
    };
    // A one-time task already done, with a memo over two lines.
    TaskRecord done = task("日程", "阳历", "1", "2027-01-02", "done\nhere");
    done.status = "1";
    // Program and shutdown tasks go out active and are expected back with status "1", switched
    // off. Every other case keeps the status it had.
    const Case cases[] = {
        {"a one-time reminder with a memo of two lines", task("日程", "阳历", "1", "2027-01-02", "a\nb"), "0"},
        {"a done one-time reminder", done, "1"},
        {"a monthly alarm on the 31st", task("闹钟", "阳历", "5", "2027-01-31", ""), "0"},
        {"a lunar yearly countdown", task("计时", "农历", "6", "2027-08-15", "moon"), "0"},
        {"a weekly program", task("程序", "阳历", "4", "2027-01-03", "/usr/bin/true"), "1"},
        {"a daily shutdown", task("关机", "阳历", "3", "2027-01-03", ""), "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the task as an item with UID uid-1, then reads that text back.
        const std::string text = mapping.ItemOf(c.task, "uid-1", kNow);
        const std::optional<TaskRecord> back = mapping.TaskOf(text);
        ASSERT_TRUE(back) << text;
        // Apart from the status, the task read back must equal the one written, field for field.
        TaskRecord expected = c.task;
        expected.status = c.status;
        EXPECT_EQ(*back, expected) << text;
        // ACKNOWLEDGED is written only for a one-time task that is done.
        EXPECT_EQ(text.find("ACKNOWLEDGED") != std::string::npos, c.task.status == "1" && c.task.repeat == "1");
    }
}

TEST_F(ReminderEventTest, TextThatIsNoCalendarIsRefused)
{
    // Text that is no calendar throws rather than yielding no task.
    EXPECT_THROW(mapping.TaskOf("hello"), calendar::CalendarError);
}

}  // namespace
}  // namespace tockly::sync
