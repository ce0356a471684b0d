#pragma once

// The one source of the time of day. Windows and timers never read the wall
// clock directly; tests put a clock of their own in its place.

#include <cstdint>

#include "lunar/DateText.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time, to the second.
    virtual tockly::DateTime now() const = 0;
    // The seconds by which now()'s local time is ahead of UTC: it changes
    // with summer time, which tells the zone's steps from a clock set by hand.
    virtual std::int64_t utcOffset() const = 0;
    // The milliseconds the current second has run, 0 to 999.
    virtual int millisecond() const = 0;
    // Milliseconds since the system started, wrapping like a 32-bit tick count.
    virtual std::uint32_t tickCount() const = 0;
};

// The computer's clock.
class SystemClock final : public Clock {
public:
    tockly::DateTime now() const override;
    std::int64_t utcOffset() const override;
    int millisecond() const override;
    std::uint32_t tickCount() const override;

    // The tick count of `milliseconds` since boot: the low 32 bits, so that it
    // starts again from 0 every 49.7 days as the system tick count does.
    static std::uint32_t TickCountOf(std::uint64_t milliseconds);
};

}  // namespace platform
