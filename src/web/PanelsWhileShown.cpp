/*
 * Filters the watched window's Show and Hide events. A Show starts a single-shot timer that calls
 * make unless the panels exist. A Hide that leaves the window invisible stops the timer and calls
 * release if the panels were made. m_made keeps make and release strictly alternating.
 */
#include "web/PanelsWhileShown.h"

#include <utility>

#include <QEvent>
#include <QTimer>
#include <QWidget>

PanelsWhileShown::PanelsWhileShown(QWidget *window, int afterShowing, std::function<void()> make,
                                   std::function<void()> release, QObject *parent)
    : QObject(parent),
      makeTimer(new QTimer(this)),
      m_window(window),
      m_make(std::move(make)),
      m_release(std::move(release))
{
    makeTimer->setObjectName(QStringLiteral("panelsTimer"));
    makeTimer->setSingleShot(true);
    makeTimer->setInterval(afterShowing);
    connect(makeTimer, &QTimer::timeout, this, &PanelsWhileShown::make);
    // The window's own events are filtered and always passed on.
    window->installEventFilter(this);
}

PanelsWhileShown::~PanelsWhileShown() = default;

bool PanelsWhileShown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Not at the window's own first paint: a window whose children cover
        // all it repaints may get none for a long time (the painted note).
        if (!m_made)
            makeTimer->start();
        break;
    case QEvent::Hide:
        // A Hide while the window still counts as visible releases nothing.
        if (m_window->isVisible())
            break;
        // A window hidden before the delay ends never gets its panels.
        makeTimer->stop();
        if (m_made) {
            m_made = false;
            m_release();
        }
        break;
    default:
        break;
    }
    return false;
}

void PanelsWhileShown::make()
{
    // A timeout that comes after the window was hidden, or once the panels exist, does nothing.
    if (m_made || !m_window->isVisible())
        return;
    m_made = true;
    m_make();
}
