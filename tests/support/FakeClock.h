#pragma once

#include <ctime>

#include "platform/Clock.h"

namespace tockly::test {

// A clock the test sets and advances by hand.
class FakeClock final : public platform::Clock {
public:
    explicit FakeClock(tockly::DateTime start = {{2011, 11, 3}, {8, 0, 0}}) : m_now(start) {}
    tockly::DateTime now() const override { return m_now; }
    std::int64_t utcOffset() const override { return m_utcOffset; }
    int millisecond() const override { return m_millisecond; }
    std::uint32_t tickCount() const override { return m_tickCount; }

    void set(const tockly::DateTime &moment) { m_now = moment; }
    // A local time and its zone's offset, as the computer's clock gives them.
    void set(const tockly::DateTime &moment, std::int64_t utcOffset)
    {
        m_now = moment;
        m_utcOffset = utcOffset;
    }
    // The local time of `utcSecond` and its offset in the zone TZ names, as the computer's clock gives them.
    void setInstant(std::time_t utcSecond)
    {
        ::tzset();
        std::tm local{};
        ::localtime_r(&utcSecond, &local);
        set({{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, {local.tm_hour, local.tm_min, local.tm_sec}},
            local.tm_gmtoff);
    }
    void advance(std::int64_t seconds)
    {
        m_now = tockly::AddSeconds(m_now, seconds);
        m_tickCount += static_cast<std::uint32_t>(seconds * 1000);
    }
    void setTickCount(std::uint32_t milliseconds) { m_tickCount = milliseconds; }
    void setMillisecond(int millisecond) { m_millisecond = millisecond; }

private:
    tockly::DateTime m_now;
    std::int64_t m_utcOffset{0};
    int m_millisecond{0};
    std::uint32_t m_tickCount{0};
};

}  // namespace tockly::test
