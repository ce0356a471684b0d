// The system clock's tick count wraps like the 32-bit system tick count, and
// the uptime panel starts again from nothing when it does. Its local time
// follows a change of time zone from the next second on.

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include <QDateTime>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "scheduler/StatusBarTexts.h"

using platform::SystemClock;

TEST(SystemClock, TickCountWrapsEvery2To32Milliseconds)
{
    constexpr std::uint64_t kWrap = 4'294'967'296ULL;
    EXPECT_EQ(SystemClock::TickCountOf(kWrap - 1), 4'294'967'295U);
    EXPECT_EQ(SystemClock::TickCountOf(kWrap + 1'001), 1'001U);
    EXPECT_EQ(SystemClock::TickCountOf(3 * kWrap + 5), 5U);
    EXPECT_EQ(tockly::UptimePanelText(SystemClock::TickCountOf(kWrap + 1'001)), "系统已运行：0天0小时0分1秒");
}

TEST(SystemClock, NowFollowsAChangeOfTimeZoneFromTheNextSecond)
{
    const SystemClock clock;
    clock.now();
    for (const char *zone : {"Asia/Shanghai", "America/St_Johns"}) {
        ASSERT_EQ(::setenv("TZ", zone, 1), 0);
        // Past the second whose local time was already worked out.
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        while (QDateTime::currentSecsSinceEpoch() == second)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const tockly::DateTime now = clock.now();
        const QDateTime expected = QDateTime::currentDateTime();
        const qint64 expectedSeconds = QDateTime(expected.date(), expected.time(), Qt::UTC).toSecsSinceEpoch();
        // The expected time is read after: the same second or the next.
        EXPECT_LE(expectedSeconds - tockly::SecondsFromDateTime(now), 1) << zone;
        EXPECT_GE(expectedSeconds - tockly::SecondsFromDateTime(now), 0) << zone;
    }
    ::unsetenv("TZ");
}
