/*
 * Tests the status-bar texts built from the clock, the uptime in milliseconds and task counts.
 * Also tests HourlyChime, which is fed one tick at a time with the time and whether chiming is on,
 * and answers with an hour to chime or nothing.
 */
#include "scheduler/HourlyChime.h"
#include "scheduler/StatusBarTexts.h"

#include <vector>

#include <gtest/gtest.h>

namespace tockly {
namespace {

TEST(StatusBarTexts, ShowEveryPartOfTheUptimeWithoutLeadingZeros)
{
    // 90,061,000 ms is 86,400 s + 3,600 s + 60 s + 1 s, one of each unit. Leftover milliseconds
    // are dropped, so 999 shows 0秒.
    EXPECT_EQ(GetUptimeText(90'061'000), "1天1小时1分1秒");
    EXPECT_EQ(GetUptimeText(5'000), "0天0小时0分5秒");
    EXPECT_EQ(GetUptimeText(999), "0天0小时0分0秒");
    EXPECT_EQ(GetUptimeText(10ULL * 86'400'000 + 23 * 3'600'000 + 59 * 60'000 + 59'999), "10天23小时59分59秒");
}

TEST(StatusBarTexts, PanelsCarryTheirLabels)
{
    EXPECT_EQ(ClockPanelText({{2011, 11, 3}, {8, 5, 9}}), "现在时间:2011-11-03 08:05:09");
    EXPECT_EQ(UptimePanelText((2 * 3600 + 3 * 60 + 4) * 1000), "系统已运行：0天2小时3分4秒");
    EXPECT_EQ(TaskCountPanelText(7), "最近任务数量:7 个");
    EXPECT_EQ(TaskCountPanelText(0), "最近任务数量:0 个");
    // A second count switches the label to unanswered reminders and shows that count instead of
    // the first.
    EXPECT_EQ(TaskCountPanelText(7, 2), "未答复的提醒:2 个");
}

TEST(StatusBarTexts, UptimeOfTheLargestTickCount)
{
    // 4,294,967,295 ms, the largest 32-bit count, is 49 days, 17 hours, 2 minutes and 47.295
    // seconds.
    EXPECT_EQ(UptimePanelText(4'294'967'295U), "系统已运行：49天17小时2分47秒");
}

DateTime at(int day, int hour, int minute, int second)
{
    return {{2011, 11, day}, {hour, minute, second}};
}

// A chime comes once per hour, at a tick on hh:00:00 or at 15:00:01 right after a tick at
// 14:59:59. A first tick past the hour, a tick a minute late, or a tick while off gives none.
TEST(HourlyChime, ChimesOncePerFullHourWhenOn)
{
    struct Tick {
        DateTime now;
        bool on;
    };
    const struct {
        const char *name;
        std::vector<Tick> ticks;
        std::vector<int> hours;
    } cases[] = {
        {"a tick in 15:00:00", {{at(3, 14, 59, 59), true}, {at(3, 15, 0, 0), true}, {at(3, 15, 0, 1), true}}, {15}},
        {"two ticks in 15:00:00", {{at(3, 14, 59, 59), true}, {at(3, 15, 0, 0), true}, {at(3, 15, 0, 0), true}},
            {15}},
        {"no tick in 15:00:00", {{at(3, 14, 59, 59), true}, {at(3, 15, 0, 1), true}}, {15}},
        {"not a full hour", {{at(3, 15, 0, 1), true}, {at(3, 15, 1, 0), true}, {at(3, 14, 59, 59), true}}, {}},
        {"midnight", {{at(3, 23, 59, 59), true}, {at(4, 0, 0, 0), true}}, {0}},
        {"off", {{at(3, 14, 59, 59), false}, {at(3, 15, 0, 0), false}, {at(3, 15, 0, 1), false}}, {}},
        {"switched on after the hour", {{at(3, 15, 0, 0), false}, {at(3, 15, 0, 1), true}}, {}},
        {"a tick long after the hour", {{at(3, 14, 58, 0), true}, {at(3, 15, 1, 0), true}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new chime for each case, since Due keeps what earlier ticks saw.
        HourlyChime chime;
        std::vector<int> hours;
        for (const Tick &tick : c.ticks) {
            if (const std::optional<int> hour = chime.Due(tick.now, tick.on))
                hours.push_back(*hour);
        }
        EXPECT_EQ(hours, c.hours);
    }
}

TEST(HourlyChime, FileOfTheHourIsInMusicTime)
{
    EXPECT_EQ(HourlyChime::ChimeFile("/opt/Tockly2011", 0), "/opt/Tockly2011/Music/Time/0.mp3");
    EXPECT_EQ(HourlyChime::ChimeFile("/opt/Tockly2011", 23), "/opt/Tockly2011/Music/Time/23.mp3");
}

}  // namespace
}  // namespace tockly
