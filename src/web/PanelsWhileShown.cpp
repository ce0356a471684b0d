#include "web/PanelsWhileShown.h"

#include <utility>

#include <QEvent>
#include <QTimer>
#include <QWidget>

PanelsWhileShown::PanelsWhileShown(QWidget *window, int afterPaint, std::function<void()> make,
                                   std::function<void()> release, QObject *parent)
    : QObject(parent),
      makeTimer(new QTimer(this)),
      m_window(window),
      m_make(std::move(make)),
      m_release(std::move(release))
{
    makeTimer->setObjectName(QStringLiteral("panelsTimer"));
    makeTimer->setSingleShot(true);
    makeTimer->setInterval(afterPaint);
    connect(makeTimer, &QTimer::timeout, this, &PanelsWhileShown::make);
    window->installEventFilter(this);
}

PanelsWhileShown::~PanelsWhileShown() = default;

bool PanelsWhileShown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // After this paint has reached the screen, and a moment more.
        if (!m_painted && !m_made) {
            m_painted = true;
            makeTimer->start();
        }
        break;
    case QEvent::Hide:
        if (m_window->isVisible())
            break;
        m_painted = false;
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
    if (m_made || !m_window->isVisible())
        return;
    m_made = true;
    m_make();
}
