#pragma once

#include "platform/Clock.h"

namespace tockly::test {

// A clock the test sets and advances by hand.
class FakeClock final : public platform::Clock {
public:
    explicit FakeClock(tockly::DateTime start = {{2011, 11, 3}, {8, 0, 0}}) : m_now(start) {}
    tockly::DateTime now() const override { return m_now; }
    int millisecond() const override { return m_millisecond; }
    std::uint32_t tickCount() const override { return m_tickCount; }

    void set(const tockly::DateTime &moment) { m_now = moment; }
    void advance(std::int64_t seconds)
    {
        m_now = tockly::AddSeconds(m_now, seconds);
        m_tickCount += static_cast<std::uint32_t>(seconds * 1000);
    }
    void setTickCount(std::uint32_t milliseconds) { m_tickCount = milliseconds; }
    void setMillisecond(int millisecond) { m_millisecond = millisecond; }

private:
    tockly::DateTime m_now;
    int m_millisecond{0};
    std::uint32_t m_tickCount{0};
};

}  // namespace tockly::test
