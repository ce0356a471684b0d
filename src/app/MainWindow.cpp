#include "app/MainWindow.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "app/AppPictures.h"
#include "app/StandardErrorBox.h"
#include "app/TaskListModel.h"
#include "config/DataFolder.h"
#include "engine/ReminderEngine.h"
#include "platform/Clock.h"
#include "platform/TrayIcon.h"
#include "scheduler/CountdownColumn.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "web/LinkLabel.h"
#include "web/SiteAddresses.h"

namespace {

const QString kBalloonTitle = QStringLiteral("提示信息");
const QString kBalloonText = QStringLiteral("程序在继续运行，双击图标显示主界面");

// The countdown list, whose time left the window writes each second.
constexpr int kCountdownKind = tockly::KindNumber(tockly::TaskKind::Countdown);
// The countdown list's column of the time left, bound to no field.
constexpr int kTimeLeftColumn = 3;

// How long after the first paint the first showing's other windows come.
constexpr int kAfterFirstPaint = 50;

}  // namespace

MainWindow::MainWindow(const MainWindowContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context),
      m_config(context.programFolder),
      m_errorBox(std::make_unique<StandardErrorBox>(context.engine->clock(), this)),
      m_layout(*this)
{
    ReminderEngine *engine = context.engine;
    connect(engine, &ReminderEngine::kindChanged, this, &MainWindow::reopenKindListQuietly);
    connect(engine, &ReminderEngine::tasksChanged, this, &MainWindow::reopenKindLists);
    connect(engine, &ReminderEngine::clockTexts, this, &MainWindow::showClockTexts);
    connect(engine, &ReminderEngine::countdownSecond, this, &MainWindow::onCountdownTick);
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
    try {
        for (const tockly::KindDescriptor &kind : tockly::kTaskKinds)
            reloadKindList(0, tockly::KindNumber(kind.kind));
    } catch (const std::exception &) {
        // Silent: the lists stay empty and the editors refuse to save.
    }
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

// The time left of every countdown, while someone can see it. A row whose
// texts do not convert keeps its text, the rows after it are still updated,
// and its failure shows once.
void MainWindow::onCountdownTick()
{
    if (!isVisible())
        return;
    TaskListModel &countdowns = kindList(kCountdownKind);
    std::vector<tockly::CountdownRow> rows;
    for (int row = 0; row < countdowns.rowCount(); ++row) {
        const tockly::TaskRecord &task = countdowns.record(row);
        rows.push_back({task.tasktime, task.tasktimetype, task.xhtype, task.tasktemptime});
    }
    const std::vector<std::optional<std::string>> texts = engine().timeLeft(rows);
    for (std::size_t row = 0; row < texts.size(); ++row) {
        if (const std::optional<std::string> &timeLeft = texts[row])
            countdowns.setUnboundText(static_cast<int>(row), kTimeLeftColumn, QString::fromStdString(*timeLeft));
    }
}

// Started when the web-navigation page is chosen: back to "首页" at once.
void MainWindow::onReturnToFirstPage()
{
    m_layout.returnTimer->stop();
    m_layout.pages->setCurrentIndex(0);
}

void MainWindow::reopenKindLists()
{
    for (const tockly::KindDescriptor &kind : tockly::kTaskKinds)
        reopenKindListQuietly(tockly::KindNumber(kind.kind));
}

void MainWindow::showSavedTask(int kindNumber, bool activeView)
{
    m_errorBox->guard([this, kindNumber, activeView] {
        if (activeView)
            reloadKindList(0, kindNumber);
        else
            reopenKindList(kindNumber);
    });
}

void MainWindow::reopenKindListQuietly(int kindNumber)
{
    try {
        reopenKindList(kindNumber);
    } catch (const tockly::DatabaseError &) {
        // Silent like the write before it: the list shows the change at its next reload.
    }
}

tockly::TaskTable *MainWindow::table() const
{
    return engine().table();
}

tockly::TaskTable &MainWindow::openTable() const
{
    return engine().openTable();
}

const platform::Clock &MainWindow::clock() const
{
    return engine().clock();
}

void MainWindow::reloadKindList(int stype, int tasktype)
{
    if (tasktype < 0 || tasktype >= static_cast<int>(m_listStatus.size()))
        return;
    m_listStatus[static_cast<std::size_t>(tasktype)] = stype;
    m_layout.kindList(tasktype).setRecords(openTable().KindList(stype, tasktype));
    m_layout.updateRowButtons(tasktype);
}

void MainWindow::reopenKindList(int kindNumber)
{
    if (kindNumber < 0 || kindNumber >= static_cast<int>(m_listStatus.size()))
        return;
    const int status = m_listStatus[static_cast<std::size_t>(kindNumber)];
    m_layout.kindList(kindNumber).setRecords(openTable().KindList(status, kindNumber));
}

TaskListModel &MainWindow::kindList(int kindNumber) const
{
    return m_layout.kindList(kindNumber);
}

int MainWindow::currentRow(int kindNumber) const
{
    const MainWindowLayout::KindPage *page = m_layout.kindPage(kindNumber);
    const QModelIndex current = page != nullptr ? page->grid->currentIndex() : QModelIndex();
    return current.isValid() ? current.row() : 0;
}

void MainWindow::setStatusPanel(int panel, const QString &text)
{
    m_layout.statusPanel(panel)->setText(text);
}

void MainWindow::statusChosen(int kindNumber, int item)
{
    if (item < 0)
        return;
    m_errorBox->guard([this, kindNumber, item] {
        reloadKindList(item, kindNumber);
        // Expired tasks are only looked at: no "新建" there. The quick-create buttons stay.
        if (const MainWindowLayout::KindPage *page = m_layout.kindPage(kindNumber))
            page->add->setEnabled(item == 0);
    });
}

void MainWindow::changeTask(int kindNumber)
{
    const TaskListModel &list = m_layout.kindList(kindNumber);
    if (list.rowCount() > 0)
        emit changeRequested(tockly::TaskFromRecord(list.record(currentRow(kindNumber))));
}

void MainWindow::deleteTask(int kindNumber)
{
    m_errorBox->guard([this, kindNumber] {
        const TaskListModel &list = m_layout.kindList(kindNumber);
        if (list.rowCount() == 0)
            return;
        openTable().Delete(list.record(currentRow(kindNumber)).id);
        reopenKindList(kindNumber);
        engine().reloadGrid();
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
