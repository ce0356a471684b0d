#pragma once

// A timer that fires just after each second of the wall clock begins. It is a
// precise single-shot timer armed anew at every tick against the clock, so a
// late tick does not make the next one late and the ticks never drift
// through the second: what the user sees change each second (the status
// bar's clock, a reminder's popup) changes with the second itself.

#include <QObject>

class QTimer;

namespace platform {

class Clock;

class SecondTimer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SecondTimer)

public:
    // How long after the start of a second the tick comes: the clock read
    // in the tick must already show the new second.
    static constexpr int kAfterSecond = 2;

    SecondTimer(const Clock &clock, QObject *parent);
    ~SecondTimer() override;

    // Arms the timer at the next second; a running timer is armed anew.
    void start();
    void stop();
    bool isActive() const;
    // Milliseconds from the last arming to the tick it set.
    int interval() const;

signals:
    void timeout();

private:
    void arm();
    void onTick();

    const Clock &m_clock;
    QTimer *const m_timer;
};

}  // namespace platform
