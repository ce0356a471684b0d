// The system clock's tick count wraps like the 32-bit system tick count, and
// the uptime panel starts again from nothing when it does.

#include <cstdint>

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
