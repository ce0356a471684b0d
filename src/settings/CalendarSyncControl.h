#pragma once

// Connects the page "日历同步" with the program's sync rounds: the page is
// made when first asked for and shows the account, the running round and
// every result; its clicks go to the scheduler.

#include <QObject>
#include <QPointer>

class CalendarSyncPage;
class QWidget;

namespace tockly::sync {
class SyncScheduler;
}

class CalendarSyncControl final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CalendarSyncControl)

public:
    CalendarSyncControl(tockly::sync::SyncScheduler &scheduler, QWidget *pageParent, QObject *parent = nullptr);
    ~CalendarSyncControl() override;

    CalendarSyncPage *page();
    void showPage();

private:
    void showState();

    tockly::sync::SyncScheduler &m_scheduler;
    QWidget *m_pageParent;
    QPointer<CalendarSyncPage> m_page;
};
