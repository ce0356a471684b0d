#include "platform/Clock.h"

#include <cstdint>
#include <ctime>

#include <QDateTime>

namespace platform {

namespace {

struct LocalSecond {
    tockly::DateTime local;
    std::int64_t utcOffset{0};
};

// Each second's local time is worked out once in each thread: the scan,
// the status bar and the countdowns all ask within the same second, and
// every working out looks the zone file up again (a file status call).
// A change of time zone shows from the next second.
const LocalSecond &CurrentLocalSecond()
{
    thread_local std::int64_t lastSecond = -1;
    thread_local LocalSecond local{};
    const std::int64_t second = QDateTime::currentSecsSinceEpoch();
    if (second != lastSecond) {
        const QDateTime current = QDateTime::fromSecsSinceEpoch(second);
        const QDate date = current.date();
        const QTime time = current.time();
        local.local = tockly::DateTime{{date.year(), date.month(), date.day()}, {time.hour(), time.minute(), time.second()}};
        local.utcOffset = current.offsetFromUtc();
        lastSecond = second;
    }
    return local;
}

}  // namespace

tockly::DateTime SystemClock::now() const
{
    return CurrentLocalSecond().local;
}

std::int64_t SystemClock::utcOffset() const
{
    return CurrentLocalSecond().utcOffset;
}

int SystemClock::millisecond() const
{
    // Read from the epoch, without the time zone: zones differ by whole
    // seconds, and the local time would look the zone file up again (a file
    // status call), which every tick of every timer would pay.
    return static_cast<int>(QDateTime::currentMSecsSinceEpoch() % 1000);
}

std::uint32_t SystemClock::tickCount() const
{
    timespec since{};
    ::clock_gettime(CLOCK_BOOTTIME, &since);
    return TickCountOf(static_cast<std::uint64_t>(since.tv_sec) * 1000u
                       + static_cast<std::uint64_t>(since.tv_nsec) / 1000000u);
}

std::uint32_t SystemClock::TickCountOf(std::uint64_t milliseconds)
{
    return static_cast<std::uint32_t>(milliseconds & 0xFFFFFFFFu);
}

}  // namespace platform
