/*
 * Tests the conversion between TaskRecord, a row of texts as stored, and Task, its typed reading.
 * TaskFromRecord parses each text into an optional value, RecordFromTask writes texts back, and
 * TextsOf gives the texts a task will store. A text that does not parse leaves its typed field
 * empty but is kept, so writing the task back reproduces the row exactly. The kind lookups of
 * TaskKinds are checked against every entry of kTaskKinds.
 */
#include "store/TaskRow.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/TaskKinds.h"

namespace tockly {

// Lets GoogleTest print a TaskRecord in failure messages as its id and its texts separated by
// bars. It lives in namespace tockly so argument-dependent lookup finds it.
void PrintTo(const TaskRecord &row, std::ostream *out)
{
    *out << row.id << " [" << row.kind << "|" << row.title << "|" << row.memo << "|" << row.date << "|"
         << row.dueText << "|" << row.calendar << "|" << row.repeat << "|" << row.time << "|"
         << row.runMode << "|" << row.status << "]";
}

namespace {

// A well-formed stored row: repeat code 4 (weekly), Gregorian date kind, run mode 2 (minimised)
// and status 0 (active). Only the kind varies between callers.
TaskRecord storedRow(std::string kind)
{
    TaskRecord row;
    row.id = 42;
    row.kind = std::move(kind);
    row.title = "晨会";
    row.memo = "带上\n报告";
    row.date = "2011-11-03";
    row.dueText = "每周四 08:05:09";
    row.calendar = "阳历";
    row.repeat = "4";
    row.time = "08:05:09";
    row.runMode = "2";
    row.status = "0";
    return row;
}

// Rows as earlier versions and other writers left them: each reads without
// failing and is written back with its texts unchanged.
struct OddRow {
    const char *name;
    // Member pointer to the column that the test overwrites with text.
    std::string TaskRecord::*column;
    const char *text;
};

const std::vector<OddRow> kOddRows{
    {"unknown kind", &TaskRecord::kind, "备忘"},
    {"repeat code with a blank", &TaskRecord::repeat, " 4"},
    {"repeat code out of range", &TaskRecord::repeat, "7"},
    {"repeat code empty", &TaskRecord::repeat, ""},
    {"repeat code no number", &TaskRecord::repeat, "weekly"},
    {"impossible date", &TaskRecord::date, "2013-2-29"},
    {"date not padded", &TaskRecord::date, "2013-12-4"},
    {"time without seconds", &TaskRecord::time, "08:05"},
    {"empty date kind", &TaskRecord::calendar, ""},
    {"other date kind", &TaskRecord::calendar, "公历"},
    {"run mode out of range", &TaskRecord::runMode, "7"},
    {"run mode empty", &TaskRecord::runMode, ""},
    {"expired", &TaskRecord::status, "1"},
};

TEST(TaskRowTest, EveryKindsRowReadsTypedAndWritesBackUnchanged)
{
    // Every kind reads the same row texts into the same typed values, so parsing depends on the
    // kind only for the memo.
    for (const KindDescriptor &descriptor : kTaskKinds) {
        SCOPED_TRACE(std::string(descriptor.storedName));
        const TaskRecord row = storedRow(std::string(descriptor.storedName));
        const Task task = TaskFromRecord(row);
        EXPECT_EQ(task.kind, descriptor.kind);
        EXPECT_EQ(task.id, 42);
        EXPECT_EQ(task.date, (Date{2011, 11, 3}));
        EXPECT_EQ(task.time, (TimeOfDay{8, 5, 9}));
        EXPECT_EQ(task.repeat, Repeat::Weekly);
        EXPECT_EQ(task.calendar, CalendarKind::Gregorian);
        EXPECT_EQ(task.runMode, RunMode::Minimised);
        EXPECT_TRUE(task.active);
        EXPECT_EQ(task.dueText, "每周四 08:05:09");
        TaskRecord expected = row;
        // Kinds whose descriptor uses no memo do not write one back, so the expected row has its
        // memo emptied although the stored row had one.
        if (descriptor.memo == MemoUse::None)
            expected.memo.clear();
        EXPECT_EQ(RecordFromTask(task), expected);
    }
}

TEST(TaskRowTest, OddTextsReadWithoutFailingAndAreKept)
{
    for (const OddRow &odd : kOddRows) {
        SCOPED_TRACE(odd.name);
        // Each odd text is placed in an otherwise normal alarm row; reading and writing back must
        // reproduce the row, odd text included.
        TaskRecord row = storedRow("闹钟");
        row.*odd.column = odd.text;
        EXPECT_EQ(RecordFromTask(TaskFromRecord(row)), row);
    }
}

TEST(TaskRowTest, UnreadableFieldsAreNoneAndTheirTextsStay)
{
    // A kind text that the odd-row list names as unknown, so the kind reads as none.
    TaskRecord row = storedRow("备忘");
    row.repeat = " 4";
    row.date = "2013-2-29";
    row.time = "8:05";
    row.calendar = "";
    row.runMode = "x";
    // Status 1 reads as inactive.
    row.status = "1";
    const Task task = TaskFromRecord(row);
    EXPECT_EQ(task.kind, std::nullopt);
    EXPECT_EQ(task.repeat, std::nullopt);
    EXPECT_EQ(task.date, std::nullopt);
    EXPECT_EQ(task.time, std::nullopt);
    EXPECT_EQ(task.runMode, std::nullopt);
    // The rules read any date kind but "阳历" as lunar.
    EXPECT_EQ(task.calendar, CalendarKind::Lunar);
    EXPECT_FALSE(task.active);
    // TextsOf still gives the original texts, which is how an unparsed field is written back as it
    // was read.
    EXPECT_EQ(TextsOf(task), (StoredTexts{"备忘", "2013-2-29", "8:05", "", " 4", "x", "1"}));
}

TEST(TaskRowTest, ATaskMadeByTheProgramWritesTheTextsEarlierVersionsWrote)
{
    Task task;
    task.kind = TaskKind::Shutdown;
    task.title = "下班";
    // Ignored because a shutdown stores no memo; run mode stays unset and is written empty.
    task.memo = "ignored";
    task.date = Date{2026, 1, 5};
    task.time = TimeOfDay{18, 0, 0};
    task.calendar = CalendarKind::Lunar;
    task.repeat = Repeat::Monthly;
    const TaskRecord row = RecordFromTask(task);
    EXPECT_EQ(row.kind, "关机");
    EXPECT_EQ(row.memo, "");
    EXPECT_EQ(row.date, "2026-01-05");
    EXPECT_EQ(row.time, "18:00:00");
    // Monthly repeat code 5 on 2026-01-05 at 18:00:00 gives a due text built from day 5 of the
    // month and the time.
    EXPECT_EQ(row.dueText, "每月5日 18:00:00");
    EXPECT_EQ(row.calendar, "农历");
    EXPECT_EQ(row.repeat, "5");
    EXPECT_EQ(row.runMode, "");
    // A new Task defaults to active, written as status 0.
    EXPECT_EQ(row.status, "0");
    EXPECT_EQ(TextsOf(task), (StoredTexts{"关机", "2026-01-05", "18:00:00", "农历", "5", "", "0"}));
}

TEST(TaskRowTest, AChangedFieldWritesItsTextAndTheDueTextFollows)
{
    Task task = TaskFromRecord(storedRow("闹钟"));
    // Only the time changes, yet the due text is recomputed from the still-weekly repeat, while
    // the date text stays as read.
    task.time = TimeOfDay{9, 0, 0};
    task.calendar = CalendarKind::Lunar;
    task.active = false;
    const TaskRecord row = RecordFromTask(task);
    EXPECT_EQ(row.time, "09:00:00");
    EXPECT_EQ(row.dueText, "每周四 09:00:00");
    EXPECT_EQ(row.calendar, "农历");
    // An inactive task is written with status 1.
    EXPECT_EQ(row.status, "1");
    EXPECT_EQ(row.date, "2011-11-03");
}

TEST(TaskKindsTest, LookupsAgreeWithTheTable)
{
    for (const KindDescriptor &descriptor : kTaskKinds) {
        EXPECT_EQ(KindFromStoredName(descriptor.storedName), descriptor.kind);
        // Numbering a kind and reading the number back gives the same kind, and Describe returns
        // the table's own entry, not a copy.
        EXPECT_EQ(KindFromNumber(KindNumber(descriptor.kind)), descriptor.kind);
        EXPECT_EQ(&Describe(descriptor.kind), &descriptor);
    }
    // Numbers that the lookup must reject as outside the kinds.
    for (const int number : {-1, 5})
        EXPECT_EQ(KindFromNumber(number), std::nullopt) << number;
    EXPECT_EQ(KindFromStoredName(""), std::nullopt);
    // Repeat codes 1 to 6 all exist. An alarm allows each of them, while a countdown allows only
    // codes 1 and 3.
    for (int code = 1; code <= 6; ++code) {
        const Repeat repeat = *RepeatFromCode(code);
        EXPECT_TRUE(AllowsRepeat(TaskKind::Alarm, repeat)) << code;
        EXPECT_EQ(AllowsRepeat(TaskKind::Countdown, repeat), code == 1 || code == 3) << code;
    }
    // The codes just outside that range give no repeat.
    EXPECT_EQ(RepeatFromCode(0), std::nullopt);
    EXPECT_EQ(RepeatFromCode(7), std::nullopt);
}

}  // namespace
}  // namespace tockly
