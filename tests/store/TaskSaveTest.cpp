#include "store/TaskSave.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "store/TaskKinds.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

constexpr int kSchedule = 0;
constexpr int kAlarm = 1;
constexpr int kProgram = 2;
constexpr int kShutdown = 3;
constexpr int kCountdown = 4;

// Thursday 3 November 2011, 10:00:00.
constexpr DateTime kNow{{2011, 11, 3}, {10, 0, 0}};

TaskEditorValues creating(int kind, std::string title, Date date, TimeOfDay time, int code = 1)
{
    TaskEditorValues values;
    values.kindNumber = kind;
    values.caption = std::string(Describe(*KindFromNumber(kind)).newCaption);
    values.title = std::move(title);
    values.memo = "带上'伞'";
    values.date = date;
    values.time = time;
    values.repeatCode = code;
    return values;
}

class TaskSaveTest : public ::testing::Test {
protected:
    TaskSaveTest()
    {
        TaskTable::Create(TaskTable::DatabaseFile(m_folder.path()));
        m_table = TaskTable::Open(TaskTable::DatabaseFile(m_folder.path()));
    }

    TaskRecord saved(const TaskEditorValues &values, const DateTime &now = kNow)
    {
        const TaskSaveResult result = SaveTask(values, now, m_table.get());
        EXPECT_TRUE(result.saved) << result.message << ' ' << result.detail;
        EXPECT_TRUE(result.message.empty());
        return m_table->ReadTask(result.id).value_or(TaskRecord{});
    }

    void expectRefused(const TaskEditorValues &values, const std::string &message, const DateTime &now = kNow,
        bool databaseFailed = false)
    {
        const std::vector<TaskRecord> before = m_table->AllTasks();
        const TaskSaveResult result = SaveTask(values, now, m_table.get());
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.message, message);
        EXPECT_EQ(result.databaseFailed, databaseFailed);
        EXPECT_EQ(m_table->AllTasks(), before) << "nothing written";
    }

    test::TempProgramFolder m_folder;
    std::unique_ptr<TaskTable> m_table;
};

TEST_F(TaskSaveTest, NoDatabaseComesFirst)
{
    const TaskSaveResult result = SaveTask(creating(kAlarm, "", {2000, 1, 1}, {0, 0, 0}), kNow, nullptr);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, "数据库连接失败!");
    EXPECT_TRUE(result.databaseFailed);
}

TEST_F(TaskSaveTest, EmptyTitleIsRefusedWithTheFocusOnTheTitle)
{
    expectRefused(creating(kAlarm, "", {2000, 1, 1}, {0, 0, 0}), "任务名称不能为空");
    EXPECT_TRUE(SaveTask(creating(kAlarm, "", {2012, 1, 1}, {0, 0, 0}), kNow, m_table.get()).focusTitle);
    EXPECT_EQ(saved(creating(kAlarm, "  ", {2011, 11, 3}, {10, 0, 0})).taskname, "  ") << "blanks are a title";
}

TEST_F(TaskSaveTest, OneTimeChecksAgainstNow)
{
    struct Case {
        const char *name;
        int kind;
        Date date;
        TimeOfDay time;
        int code;
        bool lunar;
        DateTime now;
        const char *refusal;  // nullptr: saved
    };
    const char *date = "单次循环的闹钟日期必须大于现在日期";
    const char *time = "单次循环的闹钟时间必须大于现在时间";
    const DateTime lunarApril{{2012, 4, 21}, {10, 0, 0}};    // lunar date text 2012-04-01
    const DateTime lunarNovember{{2013, 1, 1}, {10, 0, 0}};  // lunar date text 2013-11-20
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
        {"tomorrow earlier time schedule", kSchedule, {2011, 11, 4}, {8, 0, 0}, 1, false, kNow, time},
        {"schedule yesterday is a date refusal", kSchedule, {2011, 11, 2}, {8, 0, 0}, 1, false, kNow, date},
        {"schedule daily earlier time", kSchedule, {2011, 11, 4}, {8, 0, 0}, 3, false, kNow, nullptr},
        {"lunar on today's lunar date", kAlarm, {2012, 4, 1}, {10, 0, 0}, 1, true, lunarApril, nullptr},
        {"lunar before today's lunar date", kAlarm, {2012, 3, 30}, {23, 0, 0}, 1, true, lunarApril, date},
        {"lunar today's lunar date earlier", kAlarm, {2012, 4, 1}, {9, 0, 0}, 1, true, lunarApril, time},
        {"lunar against the calendar today", kAlarm, {2012, 4, 21}, {9, 0, 0}, 1, true, lunarApril, nullptr},
        {"lunar a day before", kAlarm, {2013, 11, 19}, {23, 0, 0}, 1, true, lunarNovember, date},
        {"lunar on the day", kAlarm, {2013, 11, 20}, {11, 0, 0}, 1, true, lunarNovember, nullptr},
        {"lunar weekly before", kAlarm, {2013, 1, 1}, {9, 0, 0}, 4, true, lunarNovember, nullptr},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskEditorValues values = creating(c.kind, "task " + std::to_string(++number), c.date, c.time, c.code);
        values.lunar = c.lunar;
        if (c.refusal != nullptr) {
            expectRefused(values, c.refusal, c.now);
            continue;
        }
        const TaskRecord record = saved(values, c.now);
        EXPECT_EQ(record.tasktimetype, c.lunar ? "农历" : "阳历");
        EXPECT_EQ(record.taskdate, FormatDate(c.date));
    }
}

TEST_F(TaskSaveTest, NoLunarDateTodayRefusesLunarTasks)
{
    // Lunar 2-29 of 2013 has no calendar date 2013-02-29.
    const DateTime now{{2013, 4, 9}, {10, 0, 0}};
    TaskEditorValues values = creating(kAlarm, "lunar", {2013, 5, 1}, {11, 0, 0});
    values.lunar = true;
    const TaskSaveResult result = SaveTask(values, now, m_table.get());
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.message.empty());
    EXPECT_NE(result.detail.find("2013-2-29"), std::string::npos) << result.detail;
    EXPECT_TRUE(m_table->AllTasks().empty());
    values.lunar = false;
    EXPECT_TRUE(SaveTask(values, now, m_table.get()).saved);
}

TEST_F(TaskSaveTest, TitleCheckOnlyWhenCreatingAndOnlyInTheKind)
{
    const TaskRecord first = saved(creating(kAlarm, "起床", {2011, 11, 4}, {7, 0, 0}));
    m_table->Expire(first.id);
    expectRefused(creating(kAlarm, "起床", {2011, 11, 5}, {7, 0, 0}), "已存在相同的任务标题");
    saved(creating(kSchedule, "起床", {2011, 11, 5}, {11, 0, 0}));

    TaskEditorValues change = creating(kAlarm, "另一个", {2011, 11, 5}, {7, 0, 0});
    const TaskRecord second = saved(change);
    change.caption = "修改闹钟任务";
    change.idText = std::to_string(second.id);
    change.title = "起床";
    EXPECT_EQ(saved(change).taskname, "起床") << "a change may take a title in use";
}

TEST_F(TaskSaveTest, ChangeRewritesTheTaskAndMakesItActive)
{
    TaskEditorValues values = creating(kProgram, "备份", {2011, 11, 4}, {7, 0, 0});
    values.memo = "/usr/bin/backup 'now'";
    values.runMode = 3;
    const TaskRecord created = saved(values);
    EXPECT_EQ(created.taskmemo, "/usr/bin/backup 'now'");
    EXPECT_EQ(created.Exetype, "3");
    EXPECT_EQ(created.tasktime, "2011-11-04 07:00:00");
    m_table->Expire(created.id);

    values.caption = "修改执行程序";
    values.idText = std::to_string(created.id);
    values.repeatCode = 5;
    values.runMode = 2;
    values.lunar = true;
    const TaskRecord changed = saved(values);
    EXPECT_EQ(changed.id, created.id);
    EXPECT_EQ(changed.stype, "0");
    EXPECT_EQ(changed.xhtype, "5");
    EXPECT_EQ(changed.Exetype, "2");
    EXPECT_EQ(changed.tasktimetype, "农历");
    EXPECT_EQ(changed.tasktime, "每月4日 07:00:00");
    EXPECT_EQ(m_table->AllTasks().size(), 1u);
}

TEST_F(TaskSaveTest, EachKindWritesItsOwnColumns)
{
    struct Case {
        int kind;
        const char *tasktype;
        const char *memo;
        const char *runMode;
    };
    const Case cases[] = {
        {kSchedule, "日程", "带上'伞'", ""},
        {kAlarm, "闹钟", "带上'伞'", ""},
        {kCountdown, "计时", "带上'伞'", ""},
        {kProgram, "程序", "带上'伞'", "1"},
        {kShutdown, "关机", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tasktype);
        const TaskRecord record = saved(creating(c.kind, "每周", {2011, 11, 6}, {11, 0, 0}, 4));
        EXPECT_EQ(record.tasktype, c.tasktype);
        EXPECT_EQ(record.taskmemo, c.memo);
        EXPECT_EQ(record.Exetype, c.runMode);
        EXPECT_EQ(record.tasktime, "每周日 11:00:00");
        EXPECT_EQ(record.xhtype, "4");
        EXPECT_EQ(record.tasktemptime, "11:00:00");
        EXPECT_EQ(record.stype, "0");
    }
}

TEST_F(TaskSaveTest, FailedWritesAreReportedAndLeaveTheRows)
{
    const TaskRecord existing = saved(creating(kAlarm, "keep", {2011, 11, 4}, {7, 0, 0}));

    TaskEditorValues change = creating(kAlarm, "changed", {2011, 11, 4}, {7, 0, 0});
    change.caption = "修改闹钟任务";
    change.idText = "999";
    expectRefused(change, "修改任务失败请重试", kNow, true);
    change.idText = "abc";
    expectRefused(change, "修改任务失败请重试");

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(TaskTable::DatabaseFile(m_folder.path()).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    expectRefused(creating(kAlarm, "new", {2011, 11, 4}, {7, 0, 0}), "新建任务失败请重试", kNow, true);
    change.idText = std::to_string(existing.id);
    expectRefused(change, "修改任务失败请重试", kNow, true);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(m_table->ReadTask(existing.id), existing);
    EXPECT_EQ(saved(change).taskname, "changed") << "pressing 确定 again retries";
}

TEST(RepeatOffered, CountdownOffersOnceAndDailyOnly)
{
    for (int code = 1; code <= 6; ++code) {
        EXPECT_TRUE(RepeatOffered(kAlarm, code));
        EXPECT_EQ(RepeatOffered(kCountdown, code), code == 1 || code == 3) << code;
    }
    EXPECT_FALSE(RepeatOffered(kAlarm, 7));
    EXPECT_FALSE(RepeatOffered(kAlarm, 0));
}

}  // namespace
}  // namespace tockly
