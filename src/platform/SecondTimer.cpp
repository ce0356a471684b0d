#include "platform/SecondTimer.h"

#include <QTimer>

#include "platform/Clock.h"

namespace platform {

SecondTimer::SecondTimer(const Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("secondTimer"));
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &SecondTimer::onTick);
}

SecondTimer::~SecondTimer() = default;

void SecondTimer::start()
{
    arm();
}

void SecondTimer::stop()
{
    m_timer->stop();
}

bool SecondTimer::isActive() const
{
    return m_timer->isActive();
}

int SecondTimer::interval() const
{
    return m_timer->interval();
}

void SecondTimer::arm()
{
    m_timer->start(1000 - m_clock.millisecond() + kAfterSecond);
}

// Armed before the handlers run: a handler that takes long (a popup that
// opens) does not push the next tick back by its own length.
void SecondTimer::onTick()
{
    arm();
    emit timeout();
}

}  // namespace platform
