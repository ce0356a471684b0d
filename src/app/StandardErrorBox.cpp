/*
 * Runs handlers under a catch and shows their errors, filtering repeats through two tables keyed
 * by the message text: recent occurrences and boxes still open.
 */
#include "app/StandardErrorBox.h"

#include <exception>

#include "platform/Clock.h"
#include "platform/MessageBox.h"

StandardErrorBox::StandardErrorBox(const platform::Clock &clock, QWidget *parent) : m_clock(clock), m_parent(parent)
{
}

void StandardErrorBox::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        show(QString::fromUtf8(error.what()));
    }
}

void StandardErrorBox::show(const QString &message)
{
    const std::uint32_t now = m_clock.tickCount();
    // The tick count wraps; unsigned subtraction still gives the elapsed time.
    m_recent.removeIf([now](QHash<QString, std::uint32_t>::iterator entry) { return now - entry.value() >= kRepeatMilliseconds; });
    // For example, a failure every second renews its entry before 2000 ms pass, so it stays a
    // repeat until it stops for two seconds.
    const bool repeat = m_recent.contains(message) || !m_open.value(message).isNull();
    m_recent.insert(message, now);
    if (repeat)
        return;
    // Entries of boxes already closed are dropped before a new one is added.
    m_open.removeIf([](QHash<QString, QPointer<QWidget>>::iterator entry) { return entry.value().isNull(); });
    if (QWidget *box = platform::MessageBox::ShowErrorWithoutWaiting(m_parent, message))
        m_open.insert(message, box);
}
