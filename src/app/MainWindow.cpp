#include "app/MainWindow.h"

#include <optional>

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "app/AppPictures.h"
#include "app/QuickEntryBox.h"
#include "app/StandardErrorBox.h"
#include "app/TaskListModel.h"
#include "engine/ReminderEngine.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TrayIcon.h"
#include "store/TaskKinds.h"
#include "web/LinkLabel.h"
#include "web/SiteAddresses.h"

namespace {

const QString kBalloonTitle = QStringLiteral("提示信息");
const QString kBalloonText = QStringLiteral("程序在继续运行，双击图标显示主界面");

// How long after the first paint the first showing's other windows come.
constexpr int kAfterFirstPaint = 50;

}  // namespace

MainWindow::MainWindow(const MainWindowContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context),
      m_errorBox(std::make_unique<StandardErrorBox>(context.engine->clock(), this)),
      m_layout(*this),
      m_lists(m_layout, *context.engine, *m_errorBox)
{
    ReminderEngine *engine = context.engine;
    // Whoever wrote, here or in another process: the lists show it.
    connect(&engine->writes(), &TaskWrites::changed, this, [this](const TaskChange &change) { m_lists.refresh(change); });
    connect(engine, &ReminderEngine::clockTexts, this, &MainWindow::showClockTexts);
    // The time left of every countdown, while someone can see it.
    connect(engine, &ReminderEngine::countdownSecond, this, [this] {
        if (isVisible())
            m_lists.showTimeLeft();
    });
    connect(engine, &ReminderEngine::failed, this, [this](const QString &message) { m_errorBox->show(message); });
    // The icon itself shows once the window is on the screen.
    m_context.trayIcon->setup(TrayPicture(), QStringLiteral("Tockly2011"), m_layout.trayMenu,
                              [this] { restoreFromTray(); });
    initialise();
}

MainWindow::~MainWindow()
{
    // The m_layout.pages' views go before the upcoming grid they show: a shown view
    // still asks its model for headers while it is taken down.
    delete m_layout.pages;
}

void MainWindow::initialise()
{
    m_layout.pages->setCurrentIndex(0);
    // No grid shows a selected row until the user clicks one (the kind
    // m_layout.pages' grids are made when their m_layout.pages are first opened).
    m_layout.upcomingView->setCurrentIndex({});
    // MainWindowWebPanels starts the web panels.
    m_lists.loadActive();
}

// The status bar, while someone can see it: hidden in the tray nothing is
// repainted, and showing the window brings the texts up to date.
void MainWindow::showClockTexts(const QString &clock, const QString &uptime, const QString &taskCount)
{
    if (!isVisible())
        return;
    setStatusPanel(0, clock);
    setStatusPanel(2, taskCount);
    setStatusPanel(1, uptime);
}

// Started when the web-navigation page is chosen: back to "首页" at once.
void MainWindow::onReturnToFirstPage()
{
    m_layout.returnTimer->stop();
    m_layout.pages->setCurrentIndex(0);
}

void MainWindow::guard(const std::function<void()> &handler) const
{
    m_errorBox->guard(handler);
}

tockly::TaskTable *MainWindow::table() const
{
    return engine().table();
}

const platform::Clock &MainWindow::clock() const
{
    return engine().clock();
}

void MainWindow::setStatusPanel(int panel, const QString &text)
{
    m_layout.statusPanel(panel)->setText(text);
}

TaskListModel &MainWindow::kindList(int kindNumber) const
{
    return m_lists.list(kindNumber);
}

void MainWindow::showSavedTask(int kindNumber, bool activeView)
{
    if (activeView)
        m_lists.showActive(kindNumber);
}

void MainWindow::changeTask(int kindNumber)
{
    if (const std::optional<tockly::Task> task = m_lists.currentTask(kindNumber))
        emit changeRequested(*task);
}

void MainWindow::deleteTask(int kindNumber)
{
    m_lists.deleteCurrent(kindNumber);
}

void MainWindow::askToDeleteTask(int kindNumber)
{
    const std::optional<tockly::Task> task = m_lists.currentTask(kindNumber);
    if (task
        && platform::MessageBox::Ask(this, QStringLiteral("确定删除“%1”？").arg(QString::fromStdString(task->title))))
        deleteTask(kindNumber);
}

void MainWindow::changeUpcomingTask()
{
    const QModelIndex current = m_layout.upcomingView->currentIndex();
    if (current.isValid() && current.row() < engine().upcomingCount())
        emit changeRequested(engine().upcomingGrid().task(current.row() + 1));
}

void MainWindow::reloadTasks()
{
    m_errorBox->guard([this] {
        engine().reloadGrid();
        for (const tockly::KindDescriptor &kind : tockly::kTaskKinds)
            m_lists.reopen(tockly::KindNumber(kind.kind));
    });
}

void MainWindow::openMainMenu()
{
    m_layout.mainMenu->popup(QCursor::pos() + QPoint(-100, 20));
}

void MainWindow::openSiteHome()
{
    LinkLabel::openAddress(SiteAddresses::home());
}

void MainWindow::onNavigationPageShown()
{
    LinkLabel::openAddress(SiteAddresses::tools());
    m_layout.returnTimer->start();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    engine().windowShown();
}

// Hidden in the tray nobody sees the clock or the countdowns: no tick every
// second, the scan and the chime wake only when a second needs them. A
// minimised window stays visible to Qt and keeps its timers.
void MainWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!isVisible())
        engine().windowHidden();
}

// What the first showing brings comes after the window's first paint has
// reached the screen: the tray icon and the note would delay it. The paint
// goes out when the event loop next waits, so not at once.
void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        QTimer::singleShot(kAfterFirstPaint, this, &MainWindow::onFirstShow);
    }
}

void MainWindow::onFirstShow()
{
    if (m_shown)
        return;
    m_context.trayIcon->show();
    m_shown = true;
    emit firstShown();
}

void MainWindow::restoreFromTray()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::openQuickEntry()
{
    restoreFromTray();
    quickEntry().focusLine();
}

void MainWindow::windowCommand(WindowCommand command)
{
    if (command == WindowCommand::Close && settings().closeExits)
        emit endRequested();
    else
        hideToTray();
}

void MainWindow::hideToTray()
{
    if (!m_context.trayIcon->available()) {
        // Without a notification area there is no icon to come back by, so a
        // hidden window would be lost: minimise to the taskbar instead.
        if (!isMinimized())
            showMinimized();
        return;
    }
    // A hidden window has no taskbar button; the tray icon is the way back.
    m_context.trayIcon->show();
    hide();
    m_context.trayIcon->showBalloon(kBalloonTitle, kBalloonText);
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window system has minimised the window already; take it on to the tray.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_context.trayIcon->available())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && isVisible())
                windowCommand(WindowCommand::Minimise);
        });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The close command never just closes: it ends the program or hides to the tray.
    event->ignore();
    windowCommand(WindowCommand::Close);
}

void MainWindow::closeForEnd()
{
    m_context.trayIcon->hide();
    hide();
}
