#include "app/MainWindow.h"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "app/AppPictures.h"
#include "app/CalendarMenu.h"
#include "app/QuickEntryBox.h"
#include "app/StandardErrorBox.h"
#include "app/TaskListModel.h"
#include "app/TaskListView.h"
#include "app/UpcomingGridModel.h"
#include "engine/ReminderEngine.h"
#include "engine/TaskChange.h"
#include "platform/MessageBox.h"
#include "platform/TrayIcon.h"
#include "platform/Utf8Text.h"
#include "scheduler/CountdownColumn.h"
#include "store/TaskKinds.h"
#include "store/TaskTable.h"
#include "web/LinkLabel.h"
#include "web/SiteAddresses.h"

namespace {

using platform::FromUtf8;

const QString kBalloonTitle = QStringLiteral("提示信息");
const QString kBalloonText = QStringLiteral("程序在继续运行，双击图标显示主界面");

// How long after the first paint the first showing's other windows come.
constexpr int kAfterFirstPaint = 50;

struct MenuItemLayout {
    const char *mainName;  // item of the main menu, or nullptr
    const char *trayName;  // item of the tray menu
    const char *caption;
    void (MainWindow::*handler)();  // nullptr: none
    bool visible;
};

constexpr std::array<MenuItemLayout, 10> kMenuItems{{
    {nullptr, "quickAddItem", "快速添加…", &MainWindow::openQuickEntry, true},
    {"dddd1", "MenuItem1", "个性皮肤", &MainWindow::skinChooserRequested, true},
    {"sssss1", "MenuItem2", "个人设置", nullptr, false},
    {"rrrrrr1", "MenuItem3", "系统设置", &MainWindow::systemSettingsRequested, true},
    {"N4", "N5", "检查更新", &MainWindow::updateCheckRequested, true},
    {"N6", "MenuItem4", "意见反馈", &MainWindow::feedbackRequested, true},
    {"N2", "N3", "使用帮助", &MainWindow::openSiteHome, true},
    {"N7", "MenuItem5", "关于我们", &MainWindow::aboutRequested, true},
    {nullptr, "MenuItem6", "日历同步", &MainWindow::calendarSyncRequested, true},
    {nullptr, "N1", "退出", &MainWindow::quitRequested, true},
}};

}  // namespace

MainWindow::MainWindow(const MainWindowContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context),
      m_errorBox(std::make_unique<StandardErrorBox>(context.engine->clock(), this)),
      m_layout(*this, new UpcomingGridModel(context.engine->upcomingGrid(), this), context.engine->clock(),
               [engine = context.engine](tockly::TaskKind kind, int status) {
                   return engine->openTable().KindList(status, tockly::KindNumber(kind));
               })
{
    ReminderEngine *engine = context.engine;
    connect(engine, &ReminderEngine::clockTexts, this, &MainWindow::showClockTexts);
    // The time left of every countdown, while someone can see it.
    connect(engine, &ReminderEngine::countdownSecond, this, [this] {
        if (isVisible())
            showTimeLeft();
    });
    connect(engine, &ReminderEngine::failed, this, [this](const QString &message) { m_errorBox->show(message); });
    connectControls();
    buildMenus();
    buildKeys();
    // The icon itself shows once the window is on the screen.
    m_context.trayIcon->setup(TrayPicture(), QStringLiteral("Tockly2011"), m_layout.trayMenu,
                              [this] { restoreFromTray(); });
    initialise();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectControls()
{
    for (LinkLabel *link : m_layout.siteLinks)
        connect(link, &LinkLabel::clicked, this, &MainWindow::openSiteHome);
    connect(m_layout.mainMenuButton, &QPushButton::clicked, this, &MainWindow::openMainMenu);
    connect(m_layout.pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_layout.pages->widget(index) == m_layout.navigationPage)
            onNavigationPageShown();
    });
    connect(static_cast<TaskListView *>(m_layout.upcomingView), &TaskListView::enterPressed, this,
            &MainWindow::changeUpcomingTask);
    for (const tockly::KindDescriptor &descriptor : tockly::kTaskKinds) {
        const int number = tockly::KindNumber(descriptor.kind);
        connect(m_layout.quickCreate.at(static_cast<std::size_t>(number)), &QPushButton::clicked, this,
                [this, number] { emit addRequested(number); });
        connectKindPage(m_layout.kindPage(descriptor.kind));
    }
    // A failing tick ends there; its error goes to the standard error box.
    connect(m_layout.returnTimer, &QTimer::timeout, this, [this] { guard([this] { onReturnToFirstPage(); }); });
}

void MainWindow::connectKindPage(KindPage &page)
{
    const int number = tockly::KindNumber(page.kind());
    connect(&page, &KindPage::addRequested, this, [this, number] { emit addRequested(number); });
    connect(&page, &KindPage::changeRequested, this, &MainWindow::changeRequested);
    connect(&page, &KindPage::deleteRequested, this,
            [this](const tockly::Task &task) { guard([this, &task] { engine().writes().remove(task); }); });
    connect(&page, &KindPage::noteRequested, this, &MainWindow::noteRequested);
    connect(&page, &KindPage::failed, this, [this](const QString &message) { m_errorBox->show(message); });
}

void MainWindow::buildMenus()
{
    for (const MenuItemLayout &item : kMenuItems) {
        const auto addItem = [this, &item](QMenu *menu, const char *objectName) {
            QAction *action = menu->addAction(FromUtf8(item.caption));
            action->setObjectName(FromUtf8(objectName));
            action->setVisible(item.visible);
            if (item.handler != nullptr)
                connect(action, &QAction::triggered, this, [this, handler = item.handler] { (this->*handler)(); });
        };
        if (item.mainName != nullptr)
            addItem(m_layout.mainMenu, item.mainName);
        addItem(m_layout.trayMenu, item.trayName);
    }
    new CalendarMenu(m_layout.mainMenu, [this] { return engine().table(); }, engine().writes(), engine().clock(), this);
}

// The keys of the window, wherever its focus is: Delete asks before it
// deletes the current task of the page in front, Ctrl+N adds a task of that
// page's kind (a schedule on "首页"), F5 reads the tasks again.
void MainWindow::buildKeys()
{
    const auto addKey = [this](QKeySequence::StandardKey key, const char *objectName, auto handler) {
        // Every binding of the desktop: F5 and Ctrl+R reload.
        auto *shortcut = new QShortcut(key, this);
        shortcut->setObjectName(FromUtf8(objectName));
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    addKey(QKeySequence::Delete, "deleteKey", [this] {
        if (const std::optional<tockly::TaskKind> kind = m_layout.currentKind())
            askToDeleteTask(tockly::KindNumber(*kind));
    });
    addKey(QKeySequence::New, "newKey", [this] {
        emit addRequested(tockly::KindNumber(m_layout.currentKind().value_or(tockly::TaskKind::Schedule)));
    });
    addKey(QKeySequence::Refresh, "reloadKey", [this] { reloadTasks(); });
}

void MainWindow::initialise()
{
    m_layout.pages->setCurrentIndex(0);
    // No grid shows a selected row until the user clicks one (the kind
    // pages' grids are made when their pages are first opened).
    m_layout.upcomingView->setCurrentIndex({});
    // MainWindowWebPanels starts the web panels. Every list with its active
    // tasks; a failure leaves them empty, and the editors then refuse to save.
    try {
        for (const tockly::KindDescriptor &kind : tockly::kTaskKinds)
            m_layout.kindPage(kind.kind).load(0);
    } catch (const std::exception &) {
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

void MainWindow::setStatusPanel(int panel, const QString &text)
{
    m_layout.statusPanel(panel)->setText(text);
}

KindPage &MainWindow::kindPage(int kindNumber) const
{
    return m_layout.kindPage(tockly::KindFromNumber(kindNumber).value());
}

TaskListModel &MainWindow::kindList(int kindNumber) const
{
    return kindPage(kindNumber).list();
}

void MainWindow::refreshLists(const TaskChange &change)
{
    for (const tockly::KindDescriptor &kind : tockly::kTaskKinds) {
        if (!change.has(kind.kind))
            continue;
        try {
            m_layout.kindPage(kind.kind).reopen();
        } catch (const tockly::DatabaseError &error) {
            if (!change.outside)
                m_errorBox->show(QString::fromUtf8(error.what()));
        }
    }
}

void MainWindow::showTimeLeft()
{
    for (const tockly::KindDescriptor &kind : tockly::kTaskKinds) {
        const KindPage &page = m_layout.kindPage(kind.kind);
        const std::optional<int> column = page.timeLeftColumn();
        if (!column)
            continue;
        TaskListModel &list = page.list();
        std::vector<tockly::CountdownRow> rows;
        for (int row = 0; row < list.rowCount(); ++row) {
            const tockly::Task &task = list.task(row);
            const tockly::StoredTexts &texts = *task.stored;
            rows.push_back({task.dueText, texts.calendar, texts.repeat, texts.time});
        }
        const std::vector<std::optional<std::string>> texts = engine().timeLeft(rows);
        for (std::size_t row = 0; row < texts.size(); ++row) {
            if (const std::optional<std::string> &timeLeft = texts[row])
                list.setUnboundText(static_cast<int>(row), *column, QString::fromStdString(*timeLeft));
        }
    }
}

void MainWindow::showSavedTask(int kindNumber, bool activeView)
{
    if (activeView)
        guard([this, kindNumber] { kindPage(kindNumber).load(0); });
}

void MainWindow::changeTask(int kindNumber)
{
    if (const std::optional<tockly::Task> task = kindPage(kindNumber).currentTask())
        emit changeRequested(*task);
}

void MainWindow::deleteTask(int kindNumber)
{
    guard([this, kindNumber] {
        if (const std::optional<tockly::Task> task = kindPage(kindNumber).currentTask())
            engine().writes().remove(*task);
    });
}

void MainWindow::askToDeleteTask(int kindNumber)
{
    const std::optional<tockly::Task> task = kindPage(kindNumber).currentTask();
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
            m_layout.kindPage(kind.kind).reopen();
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
