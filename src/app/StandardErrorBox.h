#pragma once

// The application's standard error box for errors that reach the event loop:
// an event or timer handler runs through guard(), and what it throws ends the
// handler and is shown here. A handler that fails the same way every second
// shows its message once, not once per tick.

#include <cstdint>
#include <functional>

#include <QHash>
#include <QString>

class QWidget;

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

    // Shows `message`, unless the same message occurred less than
    // kRepeatMilliseconds before (each occurrence renews the span).
    void show(const QString &message);

    static constexpr std::uint32_t kRepeatMilliseconds = 2000;

private:
    const platform::Clock &m_clock;
    QWidget *m_parent;
    // Last occurrence of each message seen within the span, by tick count.
    QHash<QString, std::uint32_t> m_recent;
};
