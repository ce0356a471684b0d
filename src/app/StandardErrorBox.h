#pragma once

// The application's standard error box for errors that reach the event loop:
// an event or timer handler runs through guard(), and what it throws ends the
// handler and is shown here. The box never waits inside the handler, so the
// timers go on while it is open. A failure that repeats every second shows one
// box while it lasts; it is shown again only once it has stopped and come back.

#include <cstdint>
#include <functional>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {
class Clock;
}

class StandardErrorBox final {
public:
    StandardErrorBox(const platform::Clock &clock, QWidget *parent);
    StandardErrorBox(const StandardErrorBox &) = delete;
    StandardErrorBox &operator=(const StandardErrorBox &) = delete;

    // Runs `handler`; an exception it throws is shown and goes no further.
    void guard(const std::function<void()> &handler);

    // Shows `message`, unless a box with it is still open or the same
    // message occurred less than kRepeatMilliseconds before (each occurrence
    // renews the span).
    void show(const QString &message);

    static constexpr std::uint32_t kRepeatMilliseconds = 2000;

private:
    const platform::Clock &m_clock;
    QWidget *m_parent;
    // Last occurrence of each message seen within the span, by tick count.
    QHash<QString, std::uint32_t> m_recent;
    // The boxes not answered yet, by message.
    QHash<QString, QPointer<QWidget>> m_open;
};
