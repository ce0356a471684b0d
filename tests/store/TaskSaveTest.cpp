/*
 * Tests SaveTask, which checks a Task against a given current time and then inserts it, or updates
 * the row whose id the caller passes. It returns a TaskSaveResult holding saved, a message for the
 * user, a detail, databaseFailed, focusTitle and the row id. A missing table is reported before
 * anything else, the empty-title refusal comes before a past date, and the duplicate-title check
 * applies only when creating. The fixture's saved and expectRefused helpers compare whole stored
 * rows, so each refusal is also shown to write nothing.
 */
#include "store/TaskSave.h"

#include <sqlite3.h>

#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"
#include "support/StoredRow.h"

namespace tockly {
namespace {

// Short names for the kinds used in the case tables below.
constexpr TaskKind kSchedule = TaskKind::Schedule;
constexpr TaskKind kAlarm = TaskKind::Alarm;
constexpr TaskKind kProgram = TaskKind::Program;
constexpr TaskKind kShutdown = TaskKind::Shutdown;
constexpr TaskKind kCountdown = TaskKind::Countdown;

// Thursday 3 November 2011, 10:00:00.
constexpr DateTime kNow{{2011, 11, 3}, {10, 0, 0}};

// Builds a new task with every field SaveTask needs. The memo holds single quotes, so each save
// also passes quoted text to the database. Code 1, the default, is the one-time repeat that the
// date and time checks apply to.
Task creating(TaskKind kind, std::string title, Date date, TimeOfDay time, int code = 1)
{
    Task task;
    task.kind = kind;
    task.title = std::move(title);
    task.memo = "带上'伞'";
    task.date = date;
    task.time = time;
    task.repeat = RepeatFromCode(code);
    return task;
}

class TaskSaveTest : public ::testing::Test {
protected:
    TaskSaveTest()
    {
        TaskTable::Create(TaskTable::DatabaseFile(m_folder.path()));
        m_table = TaskTable::Open(TaskTable::DatabaseFile(m_folder.path()));
    }

    // Saves, expects success with an empty message, and reads the row back by the returned id. A
    // missing row becomes an empty TaskRecord so that comparisons fail instead of dereferencing
    // nothing.
    TaskRecord saved(const Task &task, std::optional<std::int64_t> changing = {}, const DateTime &now = kNow)
    {
        const TaskSaveResult result = SaveTask(task, changing, now, m_table.get());
        EXPECT_TRUE(result.saved) << result.message << ' ' << result.detail;
        EXPECT_TRUE(result.message.empty());
        return tockly::test::StoredRow(m_table->ReadTask(result.id)).value_or(TaskRecord{});
    }

    // Snapshots every row, then saves and expects a refusal with exactly this message and
    // databaseFailed flag. Finally it expects the same rows as before, so a refusal writes
    // nothing.
    void expectRefused(const Task &task, const std::string &message, std::optional<std::int64_t> changing = {},
        const DateTime &now = kNow, bool databaseFailed = false)
    {
        const std::vector<TaskRecord> before = tockly::test::StoredRows(m_table->AllTasks());
        const TaskSaveResult result = SaveTask(task, changing, now, m_table.get());
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.message, message);
        EXPECT_EQ(result.databaseFailed, databaseFailed);
        EXPECT_EQ(tockly::test::StoredRows(m_table->AllTasks()), before) << "nothing written";
    }

    test::TempProgramFolder m_folder;
    std::unique_ptr<TaskTable> m_table;
};

TEST_F(TaskSaveTest, NoDatabaseComesFirst)
{
    // The date 2000-01-01 is past and the title is empty, yet the null table is the one reported.
    const TaskSaveResult result = SaveTask(creating(kAlarm, "", {2000, 1, 1}, {0, 0, 0}), {}, kNow, nullptr);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, "数据库连接失败!");
    EXPECT_TRUE(result.databaseFailed);
}

TEST_F(TaskSaveTest, EmptyTitleIsRefusedWithTheFocusOnTheTitle)
{
    // The date is past as well; the title refusal is the one given.
    expectRefused(creating(kAlarm, "", {2000, 1, 1}, {0, 0, 0}), "任务名称不能为空");
    // With a future date only the title is wrong, and the result asks for the focus on the title
    // field.
    EXPECT_TRUE(SaveTask(creating(kAlarm, "", {2012, 1, 1}, {0, 0, 0}), {}, kNow, m_table.get()).focusTitle);
    EXPECT_EQ(saved(creating(kAlarm, "  ", {2011, 11, 3}, {10, 0, 0})).title, "  ") << "blanks are a title";
}

TEST_F(TaskSaveTest, OneTimeChecksAgainstNow)
{
    struct Case {
        const char *name;
        TaskKind kind;
        Date date;
        TimeOfDay time;
        int code;
        bool lunar;
        DateTime now;
        const char *refusal;  // nullptr: saved
    };
    const char *date = "单次循环的闹钟日期必须大于现在日期";
    const char *time = "单次循环的闹钟时间必须大于现在时间";
    // For the lunar cases, the task date is taken as a lunar date text and compared with the lunar
    // text of now shown beside each now. The calendar date of now plays no part: with now at
    // 2012-04-21, a task at lunar 2012-04-21 09:00 is after lunar 2012-04-01 and saves.
    const DateTime lunarApril{{2012, 4, 21}, {10, 0, 0}};    // lunar date text 2012-04-01
    const DateTime lunarNovember{{2013, 1, 1}, {10, 0, 0}};  // lunar date text 2013-11-20
    const DateTime lunarJanuary{{2027, 1, 10}, {10, 0, 0}};  // lunar date text 2027-12-03
    const DateTime lunarDecember{{2027, 12, 31}, {10, 0, 0}};  // lunar date text 2027-12-04
    // A time equal to now saves, while one second earlier is refused with the time message; an
    // earlier day gives the date message. Repeat codes 2, 3, 4 and 6 skip the check, so past dates
    // save with them.
    const Case cases[] = {
        {"today a second early", kAlarm, {2011, 11, 3}, {9, 59, 59}, 1, false, kNow, time},
        {"today this very second", kAlarm, {2011, 11, 3}, {10, 0, 0}, 1, false, kNow, nullptr},
        {"yesterday", kAlarm, {2011, 11, 2}, {23, 0, 0}, 1, false, kNow, date},
        {"yesterday daily", kAlarm, {2011, 11, 2}, {8, 0, 0}, 3, false, kNow, nullptr},
        {"yesterday hourly", kShutdown, {2011, 11, 2}, {8, 0, 0}, 2, false, kNow, nullptr},
        {"yesterday yearly", kProgram, {2010, 1, 1}, {8, 0, 0}, 6, false, kNow, nullptr},
        {"tomorrow earlier time alarm", kAlarm, {2011, 11, 4}, {8, 0, 0}, 1, false, kNow, nullptr},
        {"tomorrow earlier time countdown", kCountdown, {2011, 11, 4}, {8, 0, 0}, 1, false, kNow, nullptr},
        {"tomorrow earlier time program", kProgram, {2011, 11, 4}, {8, 0, 0}, 1, false, kNow, nullptr},
        {"tomorrow earlier time shutdown", kShutdown, {2011, 11, 4}, {8, 0, 0}, 1, false, kNow, nullptr},
        {"tomorrow earlier time schedule", kSchedule, {2011, 11, 4}, {8, 0, 0}, 1, false, kNow, nullptr},
        {"schedule today a second early", kSchedule, {2011, 11, 3}, {9, 59, 59}, 1, false, kNow, time},
        {"schedule yesterday is a date refusal", kSchedule, {2011, 11, 2}, {8, 0, 0}, 1, false, kNow, date},
        {"schedule daily earlier time", kSchedule, {2011, 11, 4}, {8, 0, 0}, 3, false, kNow, nullptr},
        {"lunar on today's lunar date", kAlarm, {2012, 4, 1}, {10, 0, 0}, 1, true, lunarApril, nullptr},
        {"lunar before today's lunar date", kAlarm, {2012, 3, 30}, {23, 0, 0}, 1, true, lunarApril, date},
        // 2012 has a leap fourth month: its first day is "2012-04-01" again, on 2012-05-21.
        {"lunar today earlier, again in the leap month", kAlarm, {2012, 4, 1}, {9, 0, 0}, 1, true, lunarApril, nullptr},
        {"lunar against the calendar today", kAlarm, {2012, 4, 21}, {9, 0, 0}, 1, true, lunarApril, nullptr},
        {"lunar a day before, again in December", kAlarm, {2013, 11, 19}, {23, 0, 0}, 1, true, lunarNovember, nullptr},
        {"lunar on the day", kAlarm, {2013, 11, 20}, {11, 0, 0}, 1, true, lunarNovember, nullptr},
        {"lunar weekly before", kAlarm, {2013, 1, 1}, {9, 0, 0}, 4, true, lunarNovember, nullptr},
        // In January the twelfth month's text comes after the first month's, which rings in February.
        {"lunar first month seen from the twelfth", kAlarm, {2027, 1, 15}, {9, 0, 0}, 1, true, lunarJanuary, nullptr},
        {"lunar twelfth month's day gone, again in December", kAlarm, {2027, 12, 2}, {9, 0, 0}, 1, true, lunarJanuary,
         nullptr},
        {"lunar first month's day gone", kAlarm, {2027, 1, 15}, {9, 0, 0}, 1, true, lunarDecember, date},
        {"lunar today earlier, not again this year", kAlarm, {2027, 12, 4}, {9, 0, 0}, 1, true, lunarDecember, time},
        {"lunar next year's first month", kAlarm, {2028, 1, 15}, {9, 0, 0}, 1, true, lunarDecember, nullptr},
    };
    // Each case gets its own title, so the duplicate-title check never refuses a later case.
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Task task = creating(c.kind, "task " + std::to_string(++number), c.date, c.time, c.code);
        task.calendar = c.lunar ? CalendarKind::Lunar : CalendarKind::Gregorian;
        if (c.refusal != nullptr) {
            expectRefused(task, c.refusal, {}, c.now);
            continue;
        }
        // A saved task stores its date as given, formatted, together with the lunar or Gregorian
        // date-kind text.
        const TaskRecord record = saved(task, {}, c.now);
        EXPECT_EQ(record.calendar, c.lunar ? "农历" : "阳历");
        EXPECT_EQ(record.date, FormatDate(c.date));
    }
}

TEST_F(TaskSaveTest, LunarTasksSaveOnlyWithinTheCalendarTable)
{
    // Lunar 2-29 of 2013 has no calendar date 2013-02-29: its lunar text is
    // no date, and a lunar task made that day still saves.
    Task task = creating(kAlarm, "lunar", {2013, 5, 1}, {11, 0, 0});
    task.calendar = CalendarKind::Lunar;
    // This save creates the one task counted at the end of the test.
    EXPECT_TRUE(SaveTask(task, {}, {{2013, 4, 9}, {10, 0, 0}}, m_table.get()).saved);

    // Past the table's last year no lunar task rings.
    task.title = "lunar 2051";
    task.date = Date{2051, 5, 1};
    // Now in 2051 cannot be turned into a lunar date, so the save is refused with a user message
    // and a non-empty detail, and nothing is written.
    const TaskSaveResult result = SaveTask(task, {}, {{2051, 1, 1}, {10, 0, 0}}, m_table.get());
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, "无法换算今天的农历日期");
    EXPECT_FALSE(result.detail.empty());
    EXPECT_EQ(m_table->AllTasks().size(), 1U);
}

TEST_F(TaskSaveTest, TitleCheckOnlyWhenCreatingAndOnlyInTheKind)
{
    const TaskRecord first = saved(creating(kAlarm, "起床", {2011, 11, 4}, {7, 0, 0}));
    // Expiring the first alarm does not free its title: a new alarm with the same title is
    // refused, while a schedule, being another kind, may take it.
    m_table->Expire(first.id);
    expectRefused(creating(kAlarm, "起床", {2011, 11, 5}, {7, 0, 0}), "已存在相同的任务标题");
    saved(creating(kSchedule, "起床", {2011, 11, 5}, {11, 0, 0}));

    Task change = creating(kAlarm, "另一个", {2011, 11, 5}, {7, 0, 0});
    const TaskRecord second = saved(change);
    change.title = "起床";
    // Passing the row id makes this a change, which skips the title check.
    EXPECT_EQ(saved(change, second.id).title, "起床") << "a change may take a title in use";
}

TEST_F(TaskSaveTest, ChangeRewritesTheTaskAndMakesItActive)
{
    Task task = creating(kProgram, "备份", {2011, 11, 4}, {7, 0, 0});
    task.memo = "/usr/bin/backup 'now'";
    // Maximised is stored as run mode 3, as the check below shows, and a one-time due text is the
    // date followed by the time.
    task.runMode = RunMode::Maximised;
    const TaskRecord created = saved(task);
    EXPECT_EQ(created.memo, "/usr/bin/backup 'now'");
    EXPECT_EQ(created.runMode, "3");
    EXPECT_EQ(created.dueText, "2011-11-04 07:00:00");
    m_table->Expire(created.id);

    // The task as read back, changed: what it was read with is not written.
    task = *m_table->ReadTask(created.id);
    task.repeat = Repeat::Monthly;
    task.runMode = RunMode::Minimised;
    task.calendar = CalendarKind::Lunar;
    // Changing the expired task writes status 0 again. Monthly code 5 takes its due text from day
    // 4 of the stored date 2011-11-04.
    const TaskRecord changed = saved(task, created.id);
    EXPECT_EQ(changed.id, created.id);
    EXPECT_EQ(changed.status, "0");
    EXPECT_EQ(changed.repeat, "5");
    EXPECT_EQ(changed.runMode, "2");
    EXPECT_EQ(changed.calendar, "农历");
    EXPECT_EQ(changed.dueText, "每月4日 07:00:00");
    EXPECT_EQ(m_table->AllTasks().size(), 1u);
}

TEST_F(TaskSaveTest, EachKindWritesItsOwnColumns)
{
    struct Case {
        TaskKind kind;
        const char *storedName;
        const char *memo;
        const char *runMode;
    };
    // Only the shutdown drops the memo, and only the program writes a run mode, 1 when none was
    // set.
    const Case cases[] = {
        {kSchedule, "日程", "带上'伞'", ""},
        {kAlarm, "闹钟", "带上'伞'", ""},
        {kCountdown, "计时", "带上'伞'", ""},
        {kProgram, "程序", "带上'伞'", "1"},
        {kShutdown, "关机", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.storedName);
        // 2011-11-06 falls on a Sunday, three days after the Thursday of kNow, which gives the
        // weekly due text checked below.
        const TaskRecord record = saved(creating(c.kind, "每周", {2011, 11, 6}, {11, 0, 0}, 4));
        EXPECT_EQ(record.kind, c.storedName);
        EXPECT_EQ(record.memo, c.memo);
        EXPECT_EQ(record.runMode, c.runMode);
        EXPECT_EQ(record.dueText, "每周日 11:00:00");
        EXPECT_EQ(record.repeat, "4");
        EXPECT_EQ(record.time, "11:00:00");
        EXPECT_EQ(record.status, "0");
    }
}

TEST_F(TaskSaveTest, FailedWritesAreReportedAndLeaveTheRows)
{
    const TaskRecord existing = saved(creating(kAlarm, "keep", {2011, 11, 4}, {7, 0, 0}));

    const Task change = creating(kAlarm, "changed", {2011, 11, 4}, {7, 0, 0});
    // No row has id 999, so the change fails as a database error with the change message and
    // writes nothing.
    expectRefused(change, "修改任务失败请重试", 999, kNow, true);

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(TaskTable::DatabaseFile(m_folder.path()).c_str(), &other), SQLITE_OK);
    // A second connection holding BEGIN IMMEDIATE keeps the write lock, so both a create and a
    // change fail as database errors until it rolls back.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    expectRefused(creating(kAlarm, "new", {2011, 11, 4}, {7, 0, 0}), "新建任务失败请重试", {}, kNow, true);
    expectRefused(change, "修改任务失败请重试", existing.id, kNow, true);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The failed change left the existing row exactly as it was.
    EXPECT_EQ(tockly::test::StoredRow(m_table->ReadTask(existing.id)), existing);
    EXPECT_EQ(saved(change, existing.id).title, "changed") << "pressing 确定 again retries";
}

// Whether a save creates or changes is what the caller says, nothing else:
// the same values create a second task, and a change never inserts.
TEST_F(TaskSaveTest, CreateAndChangeAreWhatTheCallerAsks)
{
    const Task task = creating(kAlarm, "one", {2011, 11, 4}, {7, 0, 0});
    const TaskRecord first = saved(task);
    Task other = task;
    other.title = "two";
    // Saving without an id always inserts, even when the values match a task already saved.
    EXPECT_NE(saved(other).id, first.id);
    other.title = "three";
    // Saving with an id updates that row and keeps its id; the count below shows that it inserted
    // nothing.
    EXPECT_EQ(saved(other, first.id).id, first.id);
    EXPECT_EQ(m_table->AllTasks().size(), 2u);
    Task incomplete = task;
    // A task without a repeat is incomplete. SaveTask throws invalid_argument instead of returning
    // a refusal.
    incomplete.repeat.reset();
    EXPECT_THROW(SaveTask(incomplete, {}, kNow, m_table.get()), std::invalid_argument);
}

}  // namespace
}  // namespace tockly
