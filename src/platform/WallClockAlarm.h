#pragma once

// The wake alarm on the computer's clock. On Linux a timer file on the real
// time clock: it rings at the moment itself, after a suspend too, and at once
// when the clock is set. Elsewhere the moment is looked at once a second.

#include <QObject>

#include "platform/WakeAlarm.h"

class QSocketNotifier;
class QTimer;

namespace platform {

class WallClockAlarm final : public QObject, public WakeAlarm {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WallClockAlarm)

public:
    explicit WallClockAlarm(QObject *parent = nullptr);
    ~WallClockAlarm() override;

    void ringAt(const tockly::DateTime &moment, std::function<void()> ring) override;
    void cancel() override;

private:
    void onExpired();
    void ring();

    std::function<void()> m_ring;
#ifdef __linux__
    int m_timerFile{-1};
    QSocketNotifier *m_notifier{nullptr};
#else
    tockly::DateTime m_moment{};
    QTimer *m_poll{nullptr};
#endif
};

}  // namespace platform
