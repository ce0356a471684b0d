/*
 * Tests the reader that turns a short Chinese or English phrase into a task. Each phrase is read
 * at a fixed moment and must give the expected kind, title and first due moment. The task is then
 * saved through SaveTask, read back into an UpcomingGrid row and scanned by FindTaskOccurrences,
 * which must list exactly the expected moments. Other tests check the summary text of a reading,
 * how lunar tasks are stored, and that refused texts give an error that names what was not
 * understood. Each fixture test gets a fresh program folder with a new task table.
 */
#include "quickentry/QuickEntryReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scheduler/TaskOccurrences.h"
#include "store/TaskSave.h"
#include "store/TaskTable.h"
#include "store/UpcomingGrid.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

// The moments the phrases are read at.
constexpr const char *kSunday = "2026-12-13 10:00:00";
// The seconds are not zero, so waits keep them (14:20:30 plus 10 minutes gives 14:30:30), while
// named times of day land on the whole minute.
constexpr const char *kWednesday = "2026-12-16 14:20:30";
// Used to check that waits and days roll over the year: 23:59:30 plus 10 minutes gives 2027-01-01
// 00:09:30.
constexpr const char *kYearEnd = "2026-12-31 23:59:30";         // a Thursday, half a minute to midnight
constexpr const char *kBeforeNewYear = "2027-01-20 08:00:00";   // lunar 腊月十三; 正月初一 is 2027-02-06
// Used for roll-overs into February: 23:58 plus 5 minutes gives 2027-02-01 00:03, and 每月31号 from
// here skips February and April, giving 2027-03-31 and then 2027-05-31.
constexpr const char *kMonthEnd = "2027-01-31 23:58:00";        // a Sunday, two minutes to midnight
// This moment is past 正月初一 but before 正月十五, so a one-time 元宵 still falls in this lunar year, while
// 拜年 and 除夕 move to the next one (2028-01-26 and 2028-01-25).
constexpr const char *kAfterNewYear = "2027-02-10 12:00:00";    // lunar 正月初五
// From here 2月29日 is first met in 2028, and a yearly 2月29日 comes next in 2032, four years on.
constexpr const char *kFebruaryEnd = "2027-02-28 22:30:00";     // no 29 February until 2028

constexpr TaskKind kSchedule = TaskKind::Schedule;

// One expectation: the text read at the moment now must give this kind and title, and due.front()
// must also be the reader's firstDue.
struct Phrase {
    const char *now;
    const char *text;
    TaskKind kind;
    // The title is what is left once the time words and kind words are taken out of the text.
    const char *title;
    // Every moment it comes due at from now up to the last one listed; a
    // one-time task within three years.
    std::vector<std::string> due;
};

// The rows are grouped by the rule they check. For a weekday that is today, the hour decides: at
// 14:20:30, 周三下午3点 is still ahead and stays on 2026-12-16, while 周三上午10点 has passed and moves a
// week to 2026-12-23. In the same way, 下午2:30 stays today but 下午2:15 moves to tomorrow, and 十点半 is
// read as 22:30 because 10:30 has passed.
const Phrase kPhrases[] = {
    // Waits from now, to the second.
    {kWednesday, "10分钟后喝茶", kSchedule, "喝茶", {"2026-12-16 14:30:30"}},
    {kWednesday, "半小时后出门", kSchedule, "出门", {"2026-12-16 14:50:30"}},
    {kWednesday, "半个小时后打电话", kSchedule, "打电话", {"2026-12-16 14:50:30"}},
    {kWednesday, "两小时后开会", kSchedule, "开会", {"2026-12-16 16:20:30"}},
    {kWednesday, "1个半小时后吃药", kSchedule, "吃药", {"2026-12-16 15:50:30"}},
    {kWednesday, "一个半小时后吃药", kSchedule, "吃药", {"2026-12-16 15:50:30"}},
    {kMonthEnd, "5分钟后 睡觉", kSchedule, "睡觉", {"2027-02-01 00:03:00"}},
    {kYearEnd, "10分钟后 放烟花", kSchedule, "放烟花", {"2027-01-01 00:09:30"}},
    // Days from today; a day alone rings at nine.
    {kWednesday, "3天后交报告", kSchedule, "交报告", {"2026-12-19 09:00:00"}},
    {kWednesday, "明天交报告", kSchedule, "交报告", {"2026-12-17 09:00:00"}},
    {kWednesday, "后天体检", kSchedule, "体检", {"2026-12-18 09:00:00"}},
    {kWednesday, "大后天出发", kSchedule, "出发", {"2026-12-19 09:00:00"}},
    {kWednesday, "明天下午3点开会", kSchedule, "开会", {"2026-12-17 15:00:00"}},
    {kWednesday, "明天下午两点 打球", kSchedule, "打球", {"2026-12-17 14:00:00"}},
    {kWednesday, "今天下午5点下班", kSchedule, "下班", {"2026-12-16 17:00:00"}},
    {kWednesday, "今晚看电影", kSchedule, "看电影", {"2026-12-16 20:00:00"}},
    {kWednesday, "今晚9点半看球", kSchedule, "看球", {"2026-12-16 21:30:00"}},
    {kMonthEnd, "明天 上班", kSchedule, "上班", {"2027-02-01 09:00:00"}},
    {kMonthEnd, "今晚12点 许愿", kSchedule, "许愿", {"2027-02-01 00:00:00"}},
    {kYearEnd, "明天 元旦", kSchedule, "元旦", {"2027-01-01 09:00:00"}},
    // Weekdays: this week's while ahead, else the next; "下周" the week after this one (weeks begin on Monday).
    {kWednesday, "周五聚餐", kSchedule, "聚餐", {"2026-12-18 09:00:00"}},
    {kWednesday, "周三下午3点复盘", kSchedule, "复盘", {"2026-12-16 15:00:00"}},
    {kWednesday, "周三上午10点复盘", kSchedule, "复盘", {"2026-12-23 10:00:00"}},
    {kWednesday, "星期天爬山", kSchedule, "爬山", {"2026-12-20 09:00:00"}},
    {kWednesday, "下周一例会", kSchedule, "例会", {"2026-12-21 09:00:00"}},
    {kWednesday, "下周五聚餐", kSchedule, "聚餐", {"2026-12-25 09:00:00"}},
    {kSunday, "下周一例会", kSchedule, "例会", {"2026-12-14 09:00:00"}},
    {kSunday, "周日下午两点打球", kSchedule, "打球", {"2026-12-13 14:00:00"}},
    {kSunday, "礼拜六加班", kSchedule, "加班", {"2026-12-19 09:00:00"}},
    {kMonthEnd, "下周一 开会", kSchedule, "开会", {"2027-02-01 09:00:00"}},
    // Months and years.
    {kWednesday, "下个月1号交房租", kSchedule, "交房租", {"2027-01-01 09:00:00"}},
    {kMonthEnd, "下个月1号交房租", kSchedule, "交房租", {"2027-02-01 09:00:00"}},
    {kFebruaryEnd, "下个月1号 交房租", kSchedule, "交房租", {"2027-03-01 09:00:00"}},
    {kWednesday, "明年1月1日元旦", kSchedule, "元旦", {"2027-01-01 09:00:00"}},
    // Times of day alone: today while ahead, else tomorrow; an hour with
    // "点" and no part of the day is the first of its morning and afternoon hour.
    {kWednesday, "早上6点跑步", kSchedule, "跑步", {"2026-12-17 06:00:00"}},
    {kWednesday, "上午10点开会", kSchedule, "开会", {"2026-12-17 10:00:00"}},
    {kWednesday, "中午12点吃饭", kSchedule, "吃饭", {"2026-12-17 12:00:00"}},
    {kWednesday, "下午3点开会", kSchedule, "开会", {"2026-12-16 15:00:00"}},
    {kWednesday, "晚上8点 看书", kSchedule, "看书", {"2026-12-16 20:00:00"}},
    {kWednesday, "凌晨2点备份", kSchedule, "备份", {"2026-12-17 02:00:00"}},
    {kWednesday, "3点半开会", kSchedule, "开会", {"2026-12-16 15:30:00"}},
    {kWednesday, "3点一刻喝咖啡", kSchedule, "喝咖啡", {"2026-12-16 15:15:00"}},
    {kWednesday, "三点四十五接孩子", kSchedule, "接孩子", {"2026-12-16 15:45:00"}},
    {kWednesday, "十点半开会", kSchedule, "开会", {"2026-12-16 22:30:00"}},
    {kWednesday, "15:30开会", kSchedule, "开会", {"2026-12-16 15:30:00"}},
    {kWednesday, "下午2:30面试", kSchedule, "面试", {"2026-12-16 14:30:00"}},
    {kWednesday, "下午2:15面试", kSchedule, "面试", {"2026-12-17 14:15:00"}},
    {kWednesday, "叫我6点半起床", kSchedule, "起床", {"2026-12-16 18:30:00"}},
    {kWednesday, "提醒我明天早上8点开会", kSchedule, "开会", {"2026-12-17 08:00:00"}},
    {kMonthEnd, "23:59 关灯", kSchedule, "关灯", {"2027-01-31 23:59:00"}},
    {kYearEnd, "早上6点 跑步", kSchedule, "跑步", {"2027-01-01 06:00:00"}},
    // Dates: the next one to come.
    {kWednesday, "12月25日圣诞", kSchedule, "圣诞", {"2026-12-25 09:00:00"}},
    {kWednesday, "1月5号还书", kSchedule, "还书", {"2027-01-05 09:00:00"}},
    {kWednesday, "12月1日 交材料", kSchedule, "交材料", {"2027-12-01 09:00:00"}},
    {kWednesday, "20号 交报告", kSchedule, "交报告", {"2026-12-20 09:00:00"}},
    {kWednesday, "15号 发工资", kSchedule, "发工资", {"2027-01-15 09:00:00"}},
    {kWednesday, "2027-03-01 12:00 体检", kSchedule, "体检", {"2027-03-01 12:00:00"}},
    {kWednesday, "2027年3月1日 体检", kSchedule, "体检", {"2027-03-01 09:00:00"}},
    {kYearEnd, "12月31日 跨年", kSchedule, "跨年", {"2027-12-31 09:00:00"}},
    {kFebruaryEnd, "2月29日纪念", kSchedule, "纪念", {"2028-02-29 09:00:00"}},
    // Repeats.
    {kWednesday, "每小时喝水", kSchedule, "喝水", {"2026-12-16 15:00:00", "2026-12-16 16:00:00"}},
    {kMonthEnd, "每小时 喝水", kSchedule, "喝水", {"2027-02-01 00:00:00", "2027-02-01 01:00:00"}},
    {kWednesday, "每天7点起床", kSchedule, "起床", {"2026-12-17 07:00:00", "2026-12-18 07:00:00"}},
    {kWednesday, "每天晚上10点 吃药", kSchedule, "吃药", {"2026-12-16 22:00:00", "2026-12-17 22:00:00"}},
    {kWednesday, "每周三健身", kSchedule, "健身", {"2026-12-23 09:00:00", "2026-12-30 09:00:00"}},
    {kWednesday, "每周三晚上7点 健身", kSchedule, "健身", {"2026-12-16 19:00:00", "2026-12-23 19:00:00"}},
    {kSunday, "每周开会", kSchedule, "开会", {"2026-12-20 09:00:00", "2026-12-27 09:00:00"}},
    {kWednesday, "每月15号还信用卡", kSchedule, "还信用卡", {"2027-01-15 09:00:00", "2027-02-15 09:00:00"}},
    {kMonthEnd, "每月31号结账", kSchedule, "结账", {"2027-03-31 09:00:00", "2027-05-31 09:00:00"}},
    {kMonthEnd, "每月30号 对账", kSchedule, "对账", {"2027-03-30 09:00:00", "2027-04-30 09:00:00"}},
    {kWednesday, "每年12月25日圣诞", kSchedule, "圣诞", {"2026-12-25 09:00:00", "2027-12-25 09:00:00"}},
    {kYearEnd, "每年1月1日 新年", kSchedule, "新年", {"2027-01-01 09:00:00", "2028-01-01 09:00:00"}},
    {kFebruaryEnd, "每年2月29日 生日", kSchedule, "生日", {"2028-02-29 09:00:00", "2032-02-29 09:00:00"}},
    // Lunar dates, from our calendar table.
    {kWednesday, "每年农历八月十五 中秋", kSchedule, "中秋", {"2027-09-15 09:00:00", "2028-10-03 09:00:00"}},
    {kAfterNewYear, "每年农历八月十五 中秋", kSchedule, "中秋", {"2027-09-15 09:00:00"}},
    {kSunday, "农历腊月二十三小年", kSchedule, "小年", {"2027-01-30 09:00:00"}},
    {kSunday, "农历正月初一拜年", kSchedule, "拜年", {"2027-02-06 09:00:00"}},
    {kSunday, "除夕年夜饭", kSchedule, "年夜饭", {"2027-02-05 09:00:00"}},
    {kSunday, "每月农历初一上香", kSchedule, "上香", {"2027-01-08 09:00:00", "2027-02-06 09:00:00"}},
    {kBeforeNewYear, "农历正月初一 拜年", kSchedule, "拜年", {"2027-02-06 09:00:00"}},
    {kBeforeNewYear, "除夕 年夜饭", kSchedule, "年夜饭", {"2027-02-05 09:00:00"}},
    {kBeforeNewYear, "每年农历正月初一 春节", kSchedule, "春节", {"2027-02-06 09:00:00", "2028-01-26 09:00:00"}},
    {kBeforeNewYear, "每年农历腊月二十三 小年", kSchedule, "小年", {"2027-01-30 09:00:00"}},
    {kBeforeNewYear, "农历正月十五 元宵", kSchedule, "元宵", {"2027-02-20 09:00:00"}},
    {kBeforeNewYear, "阴历腊月廿三晚上8点 祭灶", kSchedule, "祭灶", {"2027-01-30 20:00:00"}},
    {kAfterNewYear, "农历正月初一 拜年", kSchedule, "拜年", {"2028-01-26 09:00:00"}},
    {kAfterNewYear, "除夕 年夜饭", kSchedule, "年夜饭", {"2028-01-25 09:00:00"}},
    {kAfterNewYear, "农历正月十五 元宵", kSchedule, "元宵", {"2027-02-20 09:00:00"}},
    // Kinds.
    {kWednesday, "明早7点闹钟", TaskKind::Alarm, "闹钟", {"2026-12-17 07:00:00"}},
    {kWednesday, "闹钟 明天早上7点 起床", TaskKind::Alarm, "起床", {"2026-12-17 07:00:00"}},
    {kWednesday, "晚上11点关机", TaskKind::Shutdown, "关机", {"2026-12-16 23:00:00"}},
    {kWednesday, "每天晚上11点关机", TaskKind::Shutdown, "关机", {"2026-12-16 23:00:00", "2026-12-17 23:00:00"}},
    {kWednesday, "倒计时 10分钟后 泡面", TaskKind::Countdown, "泡面", {"2026-12-16 14:30:30"}},
    {kWednesday, "每天下午5点倒计时 下班", TaskKind::Countdown, "下班", {"2026-12-16 17:00:00", "2026-12-17 17:00:00"}},
    // English.
    {kWednesday, "tomorrow 3pm call mom", kSchedule, "call mom", {"2026-12-17 15:00:00"}},
    {kWednesday, "in 10 minutes tea", kSchedule, "tea", {"2026-12-16 14:30:30"}},
    {kWednesday, "in half an hour leave", kSchedule, "leave", {"2026-12-16 14:50:30"}},
    {kWednesday, "In 2 Hours check the oven", kSchedule, "check the oven", {"2026-12-16 16:20:30"}},
    {kWednesday, "every monday 9am standup", kSchedule, "standup", {"2026-12-21 09:00:00", "2026-12-28 09:00:00"}},
    {kWednesday, "every day at 7:30 stretch", kSchedule, "stretch", {"2026-12-17 07:30:00", "2026-12-18 07:30:00"}},
    {kWednesday, "dec 25 christmas", kSchedule, "christmas", {"2026-12-25 09:00:00"}},
    {kWednesday, "remind me to call mom tomorrow at 9am", kSchedule, "call mom", {"2026-12-17 09:00:00"}},
    {kWednesday, "alarm tomorrow 6:30am wake up", TaskKind::Alarm, "wake up", {"2026-12-17 06:30:00"}},
    {kWednesday, "lunch at noon", kSchedule, "lunch", {"2026-12-17 12:00:00"}},
};

// Each test builds a new temporary program folder and a task table in it, kept open in m_table for
// savedRow.
class QuickEntryReaderTest : public ::testing::Test {
protected:
    QuickEntryReaderTest()
    {
        // The table file is created first and then opened; both calls name the same file through
        // DatabaseFile.
        TaskTable::Create(TaskTable::DatabaseFile(m_folder.path()));
        m_table = TaskTable::Open(TaskTable::DatabaseFile(m_folder.path()));
    }

    // Saved as the editors save, read back as the scan reads it.
    UpcomingRow savedRow(const Task &task, const DateTime &now)
    {
        // No existing id is passed, so the task is added as a new row; EXPECT_TRUE reports a
        // failed save with its message but lets the phrase loop go on.
        const TaskSaveResult result = SaveTask(task, std::nullopt, now, m_table.get());
        EXPECT_TRUE(result.saved) << result.message;
        UpcomingGrid grid;
        // value_or puts a default Task into the grid when the saved id cannot be read back.
        grid.Fill({m_table->ReadTask(result.id).value_or(tockly::Task{})});
        // The task is deleted once the grid holds it, so the table is empty again before the next
        // phrase is saved.
        m_table->Delete(result.id);
        return grid.row(1);
    }

    // Declared before m_table, so the folder is built first and destroyed last, after the table
    // object.
    test::TempProgramFolder m_folder;
    std::unique_ptr<TaskTable> m_table;
};

// Gives the moments in the same text form as the expected due lists, keeping their order, so the
// two vectors compare directly.
std::vector<std::string> texts(const std::vector<DateTime> &moments)
{
    std::vector<std::string> result;
    for (const DateTime &moment : moments)
        result.push_back(FormatDateTime(moment));
    return result;
}

// Each phrase comes due exactly at its moments, as the scan's due rules find them.
TEST_F(QuickEntryReaderTest, PhrasesComeDueAtTheirMoments)
{
    for (const Phrase &phrase : kPhrases) {
        // Every failure in this pass is tagged with the phrase and its moment, since one test
        // covers all the rows.
        SCOPED_TRACE(std::string(phrase.text) + " at " + phrase.now);
        const DateTime now = ReadDateTime(phrase.now);
        const QuickEntryReading reading = ReadQuickEntry(phrase.text, now);
        // ASSERT ends the whole test at the first phrase that is not read, and prints the reader's
        // error.
        ASSERT_TRUE(reading.entry) << reading.error;
        const QuickEntry &entry = *reading.entry;
        EXPECT_EQ(entry.task.kind, phrase.kind);
        EXPECT_EQ(entry.task.title, phrase.title);
        // firstDue is checked on its own, before the scan, against the first listed moment.
        EXPECT_EQ(FormatDateTime(entry.firstDue), phrase.due.front());

        const bool once = entry.task.repeat == Repeat::Once;
        // A one-time task is scanned three 366-day years ahead (3 × 366 × 86400 = 94,867,200 s),
        // so any second occurrence would show. A repeating task is scanned only up to its last
        // listed moment, so the listed moments must be its exact occurrences in that span.
        const DateTime to = once ? AddSeconds(now, 3 * 366 * 86400) : ReadDateTime(phrase.due.back());
        // The scan reads the task as saved and read back, not the reader's Task object, so storage
        // and the due rules are both tested.
        const TaskOccurrences occurrences = FindTaskOccurrences(savedRow(entry.task, now), now, to);
        // A repeating lunar task meets the days that have no lunar date text
        // (lunar 2-29 and 2-30 of most years), where every lunar rule fails.
        if (entry.task.calendar == CalendarKind::Gregorian) {
            // A Gregorian task must give no failure at all.
            EXPECT_EQ(occurrences.failure, "");
        } else if (!occurrences.failure.empty()) {
            EXPECT_NE(occurrences.failure.find("-2-"), std::string::npos) << occurrences.failure;
        }
        // Exact equality: no moment missing or extra, and all in the same order.
        EXPECT_EQ(texts(occurrences.moments), phrase.due);
    }
}

// The reading joins kind, title, date with weekday, time and repeat with ' · '. A whole minute
// drops its seconds (15:00), while a wait keeps them (14:30:30), and a one-time lunar day also
// shows its lunar date.
TEST_F(QuickEntryReaderTest, ReadingSaysWhatWasUnderstood)
{
    const struct {
        const char *now;
        const char *text;
        const char *reading;
    } cases[] = {
        {kWednesday, "明天下午3点开会", "日程 · 开会 · 2026-12-17 周四 15:00 · 单次"},
        {kWednesday, "10分钟后喝茶", "日程 · 喝茶 · 2026-12-16 周三 14:30:30 · 单次"},
        {kWednesday, "每周三晚上7点 健身", "日程 · 健身 · 2026-12-16 周三 19:00 · 每周三"},
        {kWednesday, "每年农历八月十五 中秋", "日程 · 中秋 · 2027-09-15 周三 09:00 · 每年农历八月十五"},
        {kSunday, "除夕年夜饭", "日程 · 年夜饭 · 农历腊月廿九 · 2027-02-05 周五 09:00 · 单次"},
        {kSunday, "每月农历初一上香", "日程 · 上香 · 2027-01-08 周五 09:00 · 每月农历初一"},
        {kWednesday, "每天晚上11点关机", "关机 · 关机 · 2026-12-16 周三 23:00 · 每天"},
    };
    for (const auto &c : cases) {
        const QuickEntryReading reading = ReadQuickEntry(c.text, ReadDateTime(c.now));
        ASSERT_TRUE(reading.entry) << c.text << ": " << reading.error;
        EXPECT_EQ(reading.entry->reading, c.reading);
    }
}

// A repeating lunar task is kept as its editor keeps it: the lunar date text
// of a day it comes due on, with the lunar box; a one-time lunar day as the
// Gregorian day it falls on.
TEST_F(QuickEntryReaderTest, LunarTasksAreKeptAsTheEditorsKeepThem)
{
    // The yearly lunar task keeps 2027-8-15 with the Lunar calendar as its date, while its first
    // due day is the Gregorian 2027-09-15.
    const QuickEntryReading yearly = ReadQuickEntry("每年农历八月十五 中秋", ReadDateTime(kWednesday));
    ASSERT_TRUE(yearly.entry);
    EXPECT_EQ(yearly.entry->task.calendar, CalendarKind::Lunar);
    EXPECT_EQ(yearly.entry->task.date, (Date{2027, 8, 15}));
    // A one-time 正月初一 read at kBeforeNewYear is stored as the Gregorian day it falls on,
    // 2027-02-06.
    const QuickEntryReading once = ReadQuickEntry("农历正月初一 拜年", ReadDateTime(kBeforeNewYear));
    ASSERT_TRUE(once.entry);
    EXPECT_EQ(once.entry->task.calendar, CalendarKind::Gregorian);
    EXPECT_EQ(once.entry->task.date, (Date{2027, 2, 6}));
}

// Each text must give no entry and an error that holds the quoted part. EXPECT is used, so every
// failing case is reported, not only the first.
TEST(QuickEntryRefusalTest, RefusedTextsSayWhatWasNotUnderstood)
{
    // Each case pins the rule it breaks. At kMonthEnd, 下个月31号 names a February 31 and is refused,
    // unlike 每月31号, which skips such months. At 14:20:30, 今天上午9点 has already passed, and 昨天下午3点 is
    // shown as 2026-12-15 15:00. The test expects 10000天后 to give 没有看到时间 rather than 太远了.
    const struct {
        const char *now;
        std::string text;
        const char *said;  // a part of the message
    } cases[] = {
        {kWednesday, "下午25点开会", "“下午25点”"},
        {kWednesday, "上午15点开会", "“上午15点”"},
        {kWednesday, "3点70分开会", "“3点70分”"},
        {kWednesday, "2月30日开会", "“2月30日”不是一个日期"},
        {kWednesday, "4月31日开会", "“4月31日”"},
        {kWednesday, "13月1日开会", "“13月1日”"},
        {kMonthEnd, "下个月31号结账", "“下个月31号”"},
        {kWednesday, "农历十三月初一 祭祖", "农历"},
        {kWednesday, "农历 聚会", "农历"},
        {kWednesday, "明天下午3点", "没有任务名称"},
        {kWednesday, "每天7点", "没有任务名称"},
        {kWednesday, "随便写写", "没有看到时间"},
        {kWednesday, "", "没有看到时间"},
        {kWednesday, "   ", "没有看到时间"},
        {kWednesday, "买3个苹果", "没有看到时间"},
        {kWednesday, "昨天下午3点开会", "2026-12-15 15:00 已经过去了"},
        {kWednesday, "今天上午9点开会", "已经过去了"},
        {kWednesday, "2020-01-01 12:00 旧事", "已经过去了"},
        {kWednesday, "0分钟后 喝茶", "“0分钟后”就是现在"},
        {kWednesday, "明天后天开会", "“明天”和“后天”"},
        {kWednesday, "下午3点到5点开会", "“3点”和“5点”"},
        {kWednesday, "10分钟后 下午3点 开会", "不能一起用"},
        {kWednesday, "每天 明天 开会", "“每天”和“明天”不能一起用"},
        {kWednesday, "倒计时 每周三 开会", "计时任务不能“每周三”循环"},
        {kWednesday, "每年除夕 团圆", "除夕"},
        {kWednesday, "3000年1月1日 远行", "太远了"},
        {kWednesday, "10000天后 远行", "没有看到时间"},
        {kWednesday, std::string(kQuickEntryLongest + 1, 'x') + " 明天", "太长了"},
    };
    // The last case is one character longer than kQuickEntryLongest and then adds a time, so it is
    // refused as too long even though it holds 明天.
    for (const auto &c : cases) {
        const QuickEntryReading reading = ReadQuickEntry(c.text, ReadDateTime(c.now));
        EXPECT_FALSE(reading.entry) << c.text;
        // find gives npos when the expected part is missing from the error, and the text and the
        // whole error are printed.
        EXPECT_NE(reading.error.find(c.said), std::string::npos) << c.text << ": " << reading.error;
    }
}

}  // namespace
}  // namespace tockly
