#include "platform/WallClockAlarm.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string>
#include <system_error>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#else
#include <QTimer>

#include "platform/Clock.h"
#endif

namespace platform {

namespace {

#ifdef __linux__
// The moment as seconds of the real time clock; one second from now when the
// local time does not convert.
std::time_t RealTimeOf(const tockly::DateTime &moment)
{
    std::tm local{};
    local.tm_year = moment.date.year - 1900;
    local.tm_mon = moment.date.month - 1;
    local.tm_mday = moment.date.day;
    local.tm_hour = moment.time.hour;
    local.tm_min = moment.time.minute;
    local.tm_sec = moment.time.second;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1))
        return std::time(nullptr) + 1;
    // A zero time would disarm the timer instead of ringing at once.
    return seconds > 0 ? seconds : 1;
}
#endif

}  // namespace

#ifdef __linux__

WallClockAlarm::WallClockAlarm(QObject *parent)
    : QObject(parent), m_timerFile(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (m_timerFile < 0)
        throw std::system_error(errno, std::generic_category(), "the wake alarm's timer file");
    m_notifier = new QSocketNotifier(m_timerFile, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WallClockAlarm::onExpired);
}

WallClockAlarm::~WallClockAlarm()
{
    delete m_notifier;
    ::close(m_timerFile);
}

void WallClockAlarm::ringAt(const tockly::DateTime &moment, std::function<void()> ring)
{
    m_ring = std::move(ring);
    itimerspec when{};
    when.it_value.tv_sec = RealTimeOf(moment);
    if (::timerfd_settime(m_timerFile, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "the wake alarm at " + tockly::FormatDateTime(moment));
}

void WallClockAlarm::cancel()
{
    m_ring = nullptr;
    const itimerspec disarmed{};
    ::timerfd_settime(m_timerFile, 0, &disarmed, nullptr);
}

void WallClockAlarm::onExpired()
{
    std::uint64_t expirations = 0;
    const ssize_t read = ::read(m_timerFile, &expirations, sizeof expirations);
    // ECANCELED: the clock was set, and the moment may now lie elsewhere.
    if (read == static_cast<ssize_t>(sizeof expirations) || (read < 0 && errno == ECANCELED))
        ring();
}

#else

WallClockAlarm::WallClockAlarm(QObject *parent) : QObject(parent), m_poll(new QTimer(this))
{
    m_poll->setTimerType(Qt::PreciseTimer);
    connect(m_poll, &QTimer::timeout, this, &WallClockAlarm::onExpired);
}

WallClockAlarm::~WallClockAlarm() = default;

void WallClockAlarm::ringAt(const tockly::DateTime &moment, std::function<void()> ring)
{
    m_ring = std::move(ring);
    m_moment = moment;
    // The first look from the event loop, as on Linux: a moment passed rings there.
    m_poll->start(0);
}

void WallClockAlarm::cancel()
{
    m_ring = nullptr;
    m_poll->stop();
}

void WallClockAlarm::onExpired()
{
    if (tockly::SecondsFromDateTime(SystemClock().now()) < tockly::SecondsFromDateTime(m_moment)) {
        m_poll->setInterval(1000);
        return;
    }
    m_poll->stop();
    ring();
}

#endif

// The ring is taken first: it usually sets the next alarm.
void WallClockAlarm::ring()
{
    std::function<void()> ring = std::move(m_ring);
    m_ring = nullptr;
    if (ring)
        ring();
}

}  // namespace platform
