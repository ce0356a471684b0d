// Alarm files in the forms Google Calendar, Thunderbird, Outlook/Exchange and
// two Android apps (DAVx5, Simple Calendar) write, read on a computer in
// Asia/Shanghai (TZ set by the test) on 1 January 2027: each alarm lands on
// its local moment, repeats the task table holds become repeating tasks, the
// rest tasks that ring on the item's own expansion.

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/CalendarFile.h"
#include "calendar/CalendarTransfer.h"
#include "calendar/EventReader.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"
#include "support/StoredRow.h"

namespace tockly::calendar {
namespace {

const DateTime kNow{{2027, 1, 1}, {0, 0, 0}};

std::string fixture(const std::string &name)
{
    std::ifstream in(std::string(TOCKLY_CALENDAR_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One task as a line: kind, repeat code, calendar, due text, title, active.
std::string describe(const ImportedTask &read)
{
    const TaskRecord record = RecordFromTask(read.task);
    return record.kind + " " + record.repeat + " " + record.calendar + " " + record.date + " "
        + record.dueText + " | " + record.title + (read.task.active ? "" : " (off)")
        + (read.occurrence ? " [occurrence]" : "") + (read.ringsOnItem ? " [rings on item: " + read.ruleWords + "]" : "");
}

struct Fixture {
    const char *file;
    std::vector<std::string> tasks;
    int otherAlarms;
};

const Fixture kFixtures[] = {
    {"google.ics",
        {
            // UTC start, 10 minutes before; the EMAIL alarm is passed over.
            "日程 1 阳历 2027-03-15 2027-03-15 08:50:00 | 看牙医",
            // Weekly in the zone's own name, 5 minutes before.
            "日程 4 阳历 2026-12-07 每周一 09:25:00 | Standup",
            // All day, yearly, 15 hours before: 09:00 the day before.
            "日程 6 阳历 1960-05-09 每年05月09日 09:00:00 | 妈妈生日",
        },
        1},
    {"thunderbird.ics",
        {
            // 14:00 in Berlin in summer is 20:00 here.
            "日程 1 阳历 2027-07-10 2027-07-10 19:45:00 | Konzert",
            // Every second Wednesday 19:00 Berlin (winter): Thursdays 01:50
            // here, rung on the item's own expansion.
            "日程 3 阳历 2027-01-14 每天 01:50:00 | Yoga [rings on item: 每2周周三]",
            // A to-do: one hour before it is due (RELATED=END).
            "日程 1 阳历 2027-02-02 2027-02-02 00:00:00 | Miete zahlen",
        },
        0},
    {"outlook.ics",
        {
            // Windows zone names with their VTIMEZONE; UNTIL and EXDATE (19 January).
            "日程 3 阳历 2027-01-05 每天 20:45:00 | 项目周会 [rings on item: 每周二，至2027-03-30，另有例外]",
            "日程 1 阳历 2027-02-20 2027-02-20 09:30:00 | 季度汇报",
        },
        0},
    {"android-davx5.ics",
        {
            "日程 3 阳历 2026-11-01 每天 15:00:00 | 喝水",
            // RSCALE=CHINESE yearly on the 15th of the 8th month (not in a leap
            // 8th month, as the program's lunar yearly would), a sound at 09:00.
            "闹钟 3 阳历 2027-09-15 每天 09:00:00 | 中秋 [rings on item: 每年农历八月十五]",
        },
        0},
    {"android-simplecalendar.ics",
        {
            "日程 1 阳历 2027-01-05 2027-01-05 09:20:00 | 取快递",
            // An absolute trigger in UTC.
            "日程 1 阳历 2027-01-06 2027-01-06 08:00:00 | 取快递",
        },
        0},
};

TEST(ImportFixtures, EachAlarmLandsOnItsLocalMoment)
{
    for (const Fixture &f : kFixtures) {
        const ComponentPtr calendar = ParseCalendar(fixture(f.file), f.file).root;
        const CalendarReading reading = TasksFromCalendar(calendar.get(), ImportOptions{kNow, false});
        std::multiset<std::string> read;
        for (const ImportedTask &task : reading.tasks) {
            read.insert(describe(task));
            // Other programs' items are kept whole, each in a calendar of its own.
            const auto kept = reading.keptItems.find(task.uid);
            ASSERT_NE(kept, reading.keptItems.end()) << f.file << " " << task.uid;
            EXPECT_EQ(TasksFromCalendar(ParseCalendar(kept->second, "kept").root.get(), ImportOptions{kNow, false})
                          .tasks.size(),
                std::ranges::count(reading.tasks, task.uid, &ImportedTask::uid))
                << f.file << " " << task.uid;
        }
        EXPECT_EQ(read, std::multiset<std::string>(f.tasks.begin(), f.tasks.end())) << f.file;
        EXPECT_EQ(reading.otherAlarms, f.otherAlarms) << f.file;
        EXPECT_TRUE(reading.notes.empty()) << f.file << ": " << (reading.notes.empty() ? "" : reading.notes.front());
    }
}

// Files with a property no reader can take, a fold without its blank, blank
// lines: what still rings is imported, what was left out is named with its line.
TEST(ImportFixtures, WhatDoesNotReadCostsOnlyItselfAndIsNamed)
{
    const struct {
        const char *file;
        std::vector<std::string> tasks;
        std::vector<std::string> dropped;
    } cases[] = {
        {"google-birthdays.ics", {"日程 6 阳历 2013-12-09 每年12月09日 09:00:00 | 李雷的生日"},
            {"google-birthdays.ics:10: dropped RDATE (Can't parse as DATE-TIME value in RDATE property. Removing "
             "entire property: 20131210Z)"}},
        {"confluence-broken-fold.ics", {"日程 1 阳历 2027-01-12 2027-01-12 09:30:00 | Sprint review"},
            {"confluence-broken-fold.ics:11: continues the line before without a leading blank; read as its "
             "continuation"}},
        {"blank-lines.ics", {"日程 1 阳历 2027-01-20 2027-01-20 09:00:00 | 交电费"}, {}},
        // The alarm whose trigger does not read is passed over; the other rings.
        {"invalid-trigger.ics", {"闹钟 1 阳历 2027-01-25 2027-01-25 13:00:00 | Budget meeting"},
            {"invalid-trigger.ics:12: dropped TRIGGER"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const ParsedCalendar parsed = ParseCalendar(fixture(c.file), c.file);
        const CalendarReading reading = TasksFromCalendar(parsed.root.get(), ImportOptions{kNow, false});
        std::vector<std::string> read;
        for (const ImportedTask &task : reading.tasks)
            read.push_back(describe(task));
        EXPECT_EQ(read, c.tasks);
        ASSERT_EQ(parsed.dropped.size(), c.dropped.size());
        for (std::size_t i = 0; i < c.dropped.size(); ++i)
            EXPECT_TRUE(parsed.dropped[i].starts_with(c.dropped[i])) << parsed.dropped[i];
    }
}

TEST(ImportFixtures, ReadingAFileAgainAddsNothing)
{
    test::TempProgramFolder folder;
    const auto file = TaskTable::DatabaseFile(folder.path());
    TaskTable::Create(file);
    const auto table = TaskTable::Open(file);
    for (const Fixture &f : kFixtures) {
        const ComponentPtr calendar = ParseCalendar(fixture(f.file), f.file).root;
        const CalendarReading reading = TasksFromCalendar(calendar.get(), ImportOptions{kNow, false});
        const ImportResult first = ImportTasks(*table, reading, kNow);
        EXPECT_EQ(first.added, static_cast<int>(f.tasks.size())) << f.file;
        const ImportResult again = ImportTasks(*table, reading, kNow);
        EXPECT_EQ(again.added, 0) << f.file;
        EXPECT_EQ(again.alreadyThere, static_cast<int>(f.tasks.size())) << f.file;
    }
}

TEST(ImportFixtures, ReadingAnItemAgainReplacesTheOccurrencesItNoLongerHas)
{
    test::TempProgramFolder folder;
    const auto file = TaskTable::DatabaseFile(folder.path());
    TaskTable::Create(file);
    const auto table = TaskTable::Open(file);
    const auto occurrences = [](std::initializer_list<Date> days) {
        CalendarReading reading;
        for (const Date &day : days) {
            Task task;
            task.kind = TaskKind::Schedule;
            task.title = "meeting";
            task.repeat = Repeat::Once;
            task.date = day;
            task.time = TimeOfDay{9, 0, 0};
            reading.tasks.push_back({task, "u", FormatDateTime({day, {9, 0, 0}}), true, false, {}});
        }
        return reading;
    };
    ImportTasks(*table, occurrences({{2027, 1, 5}, {2027, 1, 12}, {2027, 1, 19}}), kNow);
    // A week later the item moved its third occurrence; the first is past.
    const ImportResult again = ImportTasks(*table, occurrences({{2027, 1, 12}, {2027, 1, 26}}), {{2027, 1, 6}, {}});
    EXPECT_EQ(again.added, 1);
    EXPECT_EQ(again.alreadyThere, 1);
    EXPECT_EQ(again.replaced, 1);
    std::multiset<std::string> left;
    for (const TaskRecord &row : tockly::test::StoredRows(table->AllTasks()))
        left.insert(row.dueText);
    EXPECT_EQ(left, (std::multiset<std::string>{"2027-01-05 09:00:00", "2027-01-12 09:00:00", "2027-01-26 09:00:00"}));
}

TEST(ImportFixtures, ARuleTooLongToWalkIsCutShortWithANote)
{
    const std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                             "DTSTAMP:20261201T000000Z\r\nDTSTART:19700101T000000Z\r\n"
                             "RRULE:FREQ=HOURLY;COUNT=100000000\r\nSUMMARY:Forever\r\n"
                             "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nDESCRIPTION:a\r\nEND:VALARM\r\n"
                             "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const ComponentPtr calendar = ParseCalendar(text, "t.ics").root;
    const CalendarReading reading = TasksFromCalendar(calendar.get(), ImportOptions{kNow, false});
    EXPECT_TRUE(reading.tasks.empty());
    ASSERT_EQ(reading.notes.size(), 1U);
    EXPECT_NE(reading.notes[0].find("too long to walk"), std::string::npos) << reading.notes[0];
}

TEST(ImportFixtures, ItemsWithoutAlarmsRingAtTheirStartOnlyWhenAsked)
{
    const std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                             "DTSTAMP:20261201T000000Z\r\nDTSTART:20270105T080000\r\nSUMMARY:Floating\r\n"
                             "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const ComponentPtr calendar = ParseCalendar(text, "t.ics").root;
    EXPECT_TRUE(TasksFromCalendar(calendar.get(), ImportOptions{kNow, false}).tasks.empty());
    const CalendarReading asked = TasksFromCalendar(calendar.get(), ImportOptions{kNow, true});
    ASSERT_EQ(asked.tasks.size(), 1U);
    // A floating time is this computer's wall-clock time.
    EXPECT_EQ(describe(asked.tasks[0]), "日程 1 阳历 2027-01-05 2027-01-05 08:00:00 | Floating");
}

}  // namespace
}  // namespace tockly::calendar
