/*
 * Builds the sync page in page() the first time it is asked for, wires the page's requests to the
 * SyncScheduler and the scheduler's signals back to the page, and refreshes the page from the
 * scheduler in showState. showState dereferences m_page, so page() must have run first; showPage
 * calls page() for that reason. The page is held by a QPointer, so after it is destroyed the next
 * page() builds and connects a new one.
 */
#include "settings/CalendarSyncControl.h"

#include <QSize>

#include "config/SettingKey.h"
#include "settings/CalendarSyncPage.h"
#include "sync/SyncScheduler.h"

CalendarSyncControl::CalendarSyncControl(tockly::sync::SyncScheduler &scheduler, QWidget *pageParent, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_pageParent(pageParent)
{
}

CalendarSyncControl::~CalendarSyncControl() = default;

CalendarSyncPage *CalendarSyncControl::page()
{
    if (m_page)
        return m_page;
    m_page = new CalendarSyncPage(m_pageParent);
    m_page->setWindowFlag(Qt::Window);
    // Opened from the modal system settings too, where a plain window would take no input.
    m_page->setWindowModality(Qt::ApplicationModal);
    // A size to read at, over the window it is opened from.
    m_page->resize(m_page->sizeHint().expandedTo(QSize(560, 380)));
    // Centres the page on the parent's top-level window; with no parent, the page keeps the
    // position the window system gives it.
    if (m_pageParent != nullptr)
        m_page->move(m_pageParent->window()->geometry().center() - m_page->rect().center());
    using tockly::sync::SyncScheduler;
    // The page is marked busy before the scheduler is called, so its buttons are disabled at once,
    // without waiting for a round to start.
    connect(m_page, &CalendarSyncPage::setupRequested, &m_scheduler, [this](const QString &address,
                                                                         const QString &user, const QString &password) {
        m_page->setBusy(true);
        m_scheduler.setUp(address, user, password);
    });
    connect(m_page, &CalendarSyncPage::syncRequested, &m_scheduler, &SyncScheduler::syncNow);
    connect(m_page, &CalendarSyncPage::intervalChosen, &m_scheduler, &SyncScheduler::setIntervalMinutes);
    connect(m_page, &CalendarSyncPage::makeCalendarRequested, &m_scheduler, [this] {
        m_page->setBusy(true);
        m_scheduler.makeCalendar();
    });
    connect(m_page, &CalendarSyncPage::deletionsAnswered, &m_scheduler, &SyncScheduler::answerDeletions);
    connect(&m_scheduler, &SyncScheduler::calendarMissing, m_page, &CalendarSyncPage::offerNewCalendar);
    connect(&m_scheduler, &SyncScheduler::deletionsHeld, m_page, &CalendarSyncPage::askAboutDeletions);
    connect(&m_scheduler, &SyncScheduler::roundStarted, m_page, [this] { m_page->setBusy(true); });
    connect(&m_scheduler, &SyncScheduler::roundFinished, m_page, [this] { showState(); });
    // After showState, a failed setup replaces the result with its own line, and the moment is
    // left empty.
    connect(&m_scheduler, &SyncScheduler::setupFinished, m_page, [this](bool done, const QString &line) {
        showState();
        if (!done)
            m_page->showResult(QString(), line);
    });
    showState();
    return m_page;
}

void CalendarSyncControl::showPage()
{
    page()->show();
    m_page->raise();
    m_page->activateWindow();
}

void CalendarSyncControl::showState()
{
    m_page->setBusy(m_scheduler.busy());
    m_page->showAccount(m_scheduler.calendar(), m_scheduler.user(), m_scheduler.intervalMinutes());
    if (!m_scheduler.busy())
        m_page->showResult(m_scheduler.lastTime(), m_scheduler.lastResult());
}
