#include "app/MainWindowLayout.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <tuple>

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "app/AppPictures.h"
#include "app/CalendarMenu.h"
#include "app/StandardErrorBox.h"
#include "app/MainWindow.h"
#include "app/QuickEntryBox.h"
#include "app/TaskListModel.h"
#include "app/TaskListView.h"
#include "app/UpcomingGridModel.h"
#include "engine/ReminderEngine.h"
#include "platform/Utf8Text.h"
#include "store/TaskKinds.h"
#include "store/TaskTable.h"
#include "web/LinkLabel.h"

namespace {

// The right part of every page: a web panel over the description panel.
constexpr QRect kWebPanelPlace{432, 4, 185, 80};
constexpr QRect kDescriptionPlace{432, 92, 185, 130};
// The description's text starts this far inside its panel.
constexpr int kDescriptionLeft = 4;

constexpr const char *kHomeDescription = " \n\n辅助软件，集闹钟，定时自动关\n机，倒计时提醒，桌面便签，网\n"
                                         "站导航功能为一体的桌面软件，\n为你的工作和学习带来有序的时\n间安排。";

// One kind page: the names of its controls come from `prefix` ("Today" gives
// TodayStringGrid, TodayaddButton, TodayeditButton, TodaydelButton and the
// quick-create button TodayButton on "首页").
struct KindPageLayout {
    const char *prefix;
    const char *chooser;
    const char *webPanel;
    int addX;
    int editX;
    bool scrollBars;
    const char *description;
};

// By kind number.
constexpr std::array<KindPageLayout, 5> kKindPages{{
    {"Today", "sComboBox2", "sPanel10", 185, 266, true,
     " \n在此设置日程提醒，时间到后会\n自动弹出你设置的提醒内容，并\n播放提醒铃声，可点击桌面悬浮\n"
     "按钮打开桌面便签，此便签是订\n在桌面的，设置你喜欢的样式，\n在上面写下你的记事内容。"},
    {"Clock", "sComboBox1", "sPanel17", 131, 240, false,
     " \n可利用闹钟任务创建多个特殊任\n务，如中国的传统农历生日，创\n建任务时勾选‘农历’，  则闹钟会\n"
     "在农历的当天提醒你，更多信息\n请到官方网站查询。"},
    {"Exe", "sComboBox3", "sPanel27", 131, 240, true,
     "\n可利用该功能为你的计算机设\n定多个任务计划，如10点自动\n启动QQ,22点农场收菜， 每月\n"
     "5号  15号运行杀毒软件杀毒 ，\n更多功能等待你的创造。"},
    {"Off", "sComboBox4", "sPanel32", 131, 240, true,
     "\n可利用该功能为你的计算机设\n定多个时间的自动关机功能 ，\n节省电能开支，时尚低碳生活\n"
     "如每天中午12点休息，晚上\n22点睡觉等。"},
    {"Time", "sComboBox5", "sPanel22", 131, 240, false,
     " \n倒计时功能，可以很方便地协助\n你做做需要临时精准计时的各项\n工作， 比如重大节日的倒计时，\n"
     "纪念日倒计时， 活动倒计时等，\n更多功能等待你的发掘。"},
}};

// The kind pages in tab order, after "首页": sTabSheet2 to sTabSheet6.
constexpr std::array<int, 5> kKindTabOrder{0, 1, 4, 2, 3};

struct MenuItemLayout {
    const char *mainName;  // item of mainMenu, or nullptr
    const char *trayName;  // item of trayMenu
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

// The quick-entry box's line and reading, between the top row and the
// pages: everything below moves down by its height.
constexpr QRect kQuickEntryPlace{8, 35, 621, 48};
constexpr int kBelowQuickEntry = kQuickEntryPlace.height() + 4;

constexpr std::array<int, 3> kStatusPanelWidths{250, 250, 50};
constexpr int kStatusBarHeight = 20;
// QStatusBar keeps 3 pixels above its widgets and 2 below.
constexpr int kStatusBarMargins = 5;

using platform::FromUtf8;

QString name(const char *prefix, const char *suffix)
{
    return FromUtf8(prefix) + FromUtf8(suffix);
}

// A blank panel that hosts a web view of the maker's site.
QFrame *makePanel(QWidget *parent, const QString &objectName, const QRect &place)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setProperty("look", QStringLiteral("panel"));
    panel->setGeometry(place);
    return panel;
}

QPushButton *makeButton(QWidget *parent, const QString &objectName, std::string_view caption, const QRect &place)
{
    auto *button = new QPushButton(FromUtf8(caption), parent);
    button->setObjectName(objectName);
    button->setGeometry(place);
    return button;
}

// "功能简介" in 13-pixel type over the page's text in 12-pixel black type,
// whose first line is kept free for the title.
void addDescription(QWidget *page, const char *lines)
{
    QFrame *panel = makePanel(page, page->objectName() + QStringLiteral("Description"), kDescriptionPlace);
    auto *body = new QLabel(FromUtf8(lines), panel);
    QFont bodyFont = body->font();
    bodyFont.setPixelSize(12);
    // The CJK face draws quotes full width: the widest line (the alarm page's
    // third) then needs the panel's whole inner width and letters half a pixel
    // closer.
    bodyFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    body->setFont(bodyFont);
    body->setProperty("look", QStringLiteral("description"));
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setGeometry(kDescriptionLeft, 4, kDescriptionPlace.width() - kDescriptionLeft - 2,
                      kDescriptionPlace.height() - 6);
    auto *title = new QLabel(QStringLiteral("功能简介"), panel);
    QFont titleFont = title->font();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->move(kDescriptionLeft, 4);
}

// A grid: whole-row selection, nothing editable, no row numbers.
void setUpGrid(QTableView *grid, const QString &objectName, const QRect &place, QAbstractItemModel *model,
               bool scrollBars)
{
    grid->setObjectName(objectName);
    grid->setGeometry(place);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    // Tab goes on to the next control instead of from cell to cell.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setFixedHeight(22);
    const Qt::ScrollBarPolicy policy = scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    grid->setHorizontalScrollBarPolicy(policy);
    grid->setVerticalScrollBarPolicy(policy);
}

}  // namespace

MainWindowLayout::MainWindowLayout(MainWindow &form)
    : pages(new QTabWidget(&form)),
      upcomingView(new TaskListView(&form)),
      mainMenuButton(new QPushButton(QStringLiteral("主菜单"), &form)),
      mainMenu(new QMenu(&form)),
      trayMenu(new QMenu(&form)),
      statusBar(new QStatusBar(&form)),
      quickEntry(new QuickEntryBox(form.clock(), &form)),
      returnTimer(new QTimer(&form)),
      m_form(form)
{
    buildWindow(new UpcomingGridModel(form.engine().upcomingGrid(), &form));
    buildMenus();
    buildTimers();
    buildKeys();
}

TaskListModel &MainWindowLayout::kindList(int kindNumber) const
{
    return *m_kindLists.at(static_cast<std::size_t>(kindNumber));
}

const MainWindowLayout::KindPage *MainWindowLayout::kindPage(int kindNumber) const
{
    const std::optional<KindPage> &controls = m_kindControls.at(static_cast<std::size_t>(kindNumber));
    return controls ? &*controls : nullptr;
}

void MainWindowLayout::updateRowButtons(int kindNumber) const
{
    if (const KindPage *page = kindPage(kindNumber)) {
        const bool anyRow = kindList(kindNumber).rowCount() > 0;
        page->edit->setEnabled(anyRow);
        page->del->setEnabled(anyRow);
    }
}

QLabel *MainWindowLayout::statusPanel(int panel) const
{
    return m_statusPanels.at(static_cast<std::size_t>(panel));
}

std::optional<int> MainWindowLayout::currentKind() const
{
    for (std::size_t number = 0; number < m_kindPages.size(); ++number)
        if (m_kindPages[number] == pages->currentWidget())
            return static_cast<int>(number);
    return std::nullopt;
}

void MainWindowLayout::buildWindow(UpcomingGridModel *upcomingModel)
{
    MainWindow *const form = &m_form;
    form->setObjectName(QStringLiteral("MainForm"));
    form->setWindowTitle(QStringLiteral("Tockly2011"));
    form->setWindowIcon(WindowPicture());
    form->setFixedSize(640, 388 + kBelowQuickEntry);

    m_topStrip[0] = makePanel(form, QStringLiteral("sPanel2"), {8, 8, 468, 21});
    // "登录" and "注册" both lead to the site's home page.
    int stripItem = 1;
    for (const auto &[objectName, caption, x] : {std::tuple{"loginLabel", "登录", 504}, std::tuple{"sWebLabel1", "注册", 547}}) {
        auto *link = new LinkLabel(FromUtf8(caption), form);
        link->setObjectName(FromUtf8(objectName));
        link->move(x, 11);
        QObject::connect(link, &LinkLabel::clicked, form, &MainWindow::openSiteHome);
        m_topStrip[stripItem++] = link;
    }
    mainMenuButton->setObjectName(QStringLiteral("MainButton"));
    mainMenuButton->setGeometry(592, 6, 42, 25);
    QObject::connect(mainMenuButton, &QPushButton::clicked, form, &MainWindow::openMainMenu);

    pages->setObjectName(QStringLiteral("sPageControl1"));
    quickEntry->setGeometry(kQuickEntryPlace);
    pages->setGeometry(8, 35 + kBelowQuickEntry, 621, 259);
    buildHomePage(upcomingModel);
    for (const int kindNumber : kKindTabOrder)
        buildKindPage(kindNumber);
    auto *navigation = new QWidget;
    navigation->setObjectName(QStringLiteral("sTabSheet7"));
    pages->addTab(navigation, QStringLiteral("名站导航"));
    QObject::connect(pages, &QTabWidget::currentChanged, form, [this, form, navigation](int index) {
        onPageOpened(index);
        if (pages->widget(index) == navigation)
            form->onNavigationPageShown();
    });

    m_lowerPanels = {makePanel(form, QStringLiteral("sPanel1"), {8, 300 + kBelowQuickEntry, 468, 60}),
                     makePanel(form, QStringLiteral("sPanel5"), {476, 300 + kBelowQuickEntry, 153, 60})};
    buildStatusBar();
    fitIntoScreen();
}

// Centred on the screen. A screen too low for the window (1366 x 768 at twice
// the scale leaves 384 pixels) loses the row of web panels under the pages and
// then the site's strip beside the menu button, whose row the quick-entry box
// takes, so that the status bar stays on it.
void MainWindowLayout::fitIntoScreen()
{
    // The window manager's title bar and frame, which Qt learns only once shown.
    constexpr int kFrameAllowance = 32;
    const QRect available = m_form.screen()->availableGeometry();
    const auto fits = [&] { return m_form.height() + kFrameAllowance <= available.height(); };
    if (!fits())
        dropRow(m_lowerPanels, statusBar->y() - m_lowerPanels[0]->y());
    if (!fits()) {
        dropRow(m_topStrip, quickEntry->y() - m_topStrip[0]->y());
        quickEntry->resize(mainMenuButton->x() - quickEntry->x() - 4, quickEntry->height());
    }
    // A window's position is its frame's.
    QRect frame(0, 0, m_form.width(), m_form.height() + kFrameAllowance);
    frame.moveCenter(available.center());
    frame.moveTop(std::max(frame.top(), available.top()));
    m_form.move(frame.topLeft());
}

// Hides a row of the window's widgets, `height` pixels high from the top of its
// first one, and moves up by as much what lies below it.
void MainWindowLayout::dropRow(std::span<QWidget *const> row, int height)
{
    const int top = row.front()->y();
    for (QWidget *widget : row)
        widget->hide();
    for (QWidget *child : m_form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->y() > top && !child->isWindow())
            child->move(child->x(), child->y() - height);
    }
    m_form.setFixedSize(m_form.width(), m_form.height() - height);
}

void MainWindowLayout::buildHomePage(UpcomingGridModel *upcomingModel)
{
    MainWindow *const form = &m_form;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("sTabSheet1"));
    auto *caption = new QLabel(QStringLiteral("近期任务"), page);
    caption->setObjectName(QStringLiteral("recentLabel"));
    caption->move(8, 3);

    upcomingView->setParent(page);
    setUpGrid(upcomingView, QStringLiteral("MainStringGrid"), {8, 20, 414, 173}, upcomingModel, false);
    upcomingView->setAccessibleName(caption->text());
    upcomingView->setAccessibleDescription(QStringLiteral("到期时间最近的任务；回车键修改选中的任务"));
    caption->setBuddy(upcomingView);
    constexpr std::array<int, tockly::kUpcomingColumns> kWidths{240, 169, 64, 64, 64, 64, 64, 64, 64, 64};
    for (int column = 0; column < tockly::kUpcomingColumns; ++column)
        upcomingView->setColumnWidth(column, kWidths[static_cast<std::size_t>(column)]);
    // Beyond the title and the due text the grid holds what the program
    // reads (repeat code, memo, id, path): never shown.
    for (int column = tockly::kDueTextColumn + 1; column < tockly::kUpcomingColumns; ++column)
        upcomingView->setColumnHidden(column, true);
    QObject::connect(static_cast<TaskListView *>(upcomingView), &TaskListView::enterPressed, form,
                     &MainWindow::changeUpcomingTask);

    // Its title stands at its left, before its row of buttons (the standard look says how).
    auto *group = new QGroupBox(QStringLiteral("快速新建"), page);
    group->setObjectName(QStringLiteral("quickCreateGroup"));
    group->setGeometry(8, 194, 414, 32);
    for (const tockly::KindDescriptor &descriptor : tockly::kTaskKinds) {
        const int number = tockly::KindNumber(descriptor.kind);
        const KindPageLayout &layout = kKindPages[static_cast<std::size_t>(number)];
        QPushButton *button = makeButton(group, name(layout.prefix, "Button"), descriptor.homeCaption,
                                         {72 + number * 68, 5, 64, 22});
        QObject::connect(button, &QPushButton::clicked, form, [form, number] { emit form->addRequested(number); });
    }

    makePanel(page, QStringLiteral("sPanel3"), kWebPanelPlace);
    addDescription(page, kHomeDescription);
    pages->addTab(page, QStringLiteral("首页"));
}

void MainWindowLayout::buildKindPage(int kindNumber)
{
    MainWindow *const form = &m_form;
    const KindPageLayout &layout = kKindPages[static_cast<std::size_t>(kindNumber)];
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("sTabSheet%1").arg(pages->count() + 1));
    m_kindPages[static_cast<std::size_t>(kindNumber)] = page;
    const bool countdown = tockly::KindFromNumber(kindNumber) == tockly::TaskKind::Countdown;
    m_kindLists[static_cast<std::size_t>(kindNumber)]
        = new TaskListModel(countdown ? TaskListModel::CountdownColumns() : TaskListModel::StandardColumns(), form);
    // The web panels are made half a second after the window shows, on every page.
    makePanel(page, FromUtf8(layout.webPanel), kWebPanelPlace);
    pages->addTab(page, FromUtf8(tockly::kTaskKinds[static_cast<std::size_t>(kindNumber)].pageCaption));
}

void MainWindowLayout::onPageOpened(int index)
{
    const QWidget *opened = pages->widget(index);
    for (const tockly::KindDescriptor &descriptor : tockly::kTaskKinds) {
        const int number = tockly::KindNumber(descriptor.kind);
        if (m_kindPages[static_cast<std::size_t>(number)] == opened && !kindPage(number))
            buildKindPageControls(number);
    }
}

void MainWindowLayout::buildKindPageControls(int kindNumber)
{
    MainWindow *const form = &m_form;
    const KindPageLayout &layout = kKindPages[static_cast<std::size_t>(kindNumber)];
    QWidget *page = m_kindPages[static_cast<std::size_t>(kindNumber)];
    KindPage controls;

    controls.chooser = new QComboBox(page);
    controls.chooser->setObjectName(FromUtf8(layout.chooser));
    controls.chooser->setGeometry(9, 11, 81, 22);
    controls.chooser->addItems({QStringLiteral("有效任务"), QStringLiteral("过期任务")});
    QObject::connect(controls.chooser, &QComboBox::activated, form,
                     [form, kindNumber](int item) { form->m_lists.statusChosen(kindNumber, item); });

    controls.add = makeButton(page, name(layout.prefix, "addButton"), "新建", {layout.addX, 9, 75, 27});
    controls.edit = makeButton(page, name(layout.prefix, "editButton"), "修改", {layout.editX, 9, 75, 27});
    controls.del = makeButton(page, name(layout.prefix, "delButton"), "删除", {347, 9, 75, 27});
    QObject::connect(controls.add, &QPushButton::clicked, form, [form, kindNumber] { emit form->addRequested(kindNumber); });
    QObject::connect(controls.edit, &QPushButton::clicked, form, [form, kindNumber] { form->changeTask(kindNumber); });
    QObject::connect(controls.del, &QPushButton::clicked, form, [form, kindNumber] { form->deleteTask(kindNumber); });
    // The schedule page opens the desktop note.
    if (tockly::KindFromNumber(kindNumber) == tockly::TaskKind::Schedule) {
        QPushButton *open = makeButton(page, QStringLiteral("OpenButton"), "桌面悬浮", {103, 9, 75, 27});
        QObject::connect(open, &QPushButton::clicked, form, &MainWindow::noteRequested);
    }

    auto *view = new TaskListView(page);
    controls.grid = view;
    TaskListModel &list = kindList(kindNumber);
    setUpGrid(controls.grid, name(layout.prefix, "StringGrid"), {8, 42, 414, 184}, &list, layout.scrollBars);
    QFont headerFont = controls.grid->horizontalHeader()->font();
    headerFont.setBold(true);
    controls.grid->horizontalHeader()->setFont(headerFont);
    const std::span<const TaskListColumn> columns = list.columns();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        controls.grid->setColumnWidth(static_cast<int>(column), columns[column].width);
        controls.grid->setColumnHidden(static_cast<int>(column), columns[column].hidden);
    }
    controls.grid->setAccessibleName(pages->tabText(pages->indexOf(page)) + QStringLiteral("列表"));
    controls.grid->setAccessibleDescription(QStringLiteral("回车键修改选中的任务，Delete 键删除"));
    // A combo box's name is its current item: what it is goes in the description.
    controls.chooser->setAccessibleDescription(QStringLiteral("显示的任务：有效任务或过期任务"));
    for (const auto signal : {&TaskListView::doubleClickedAnywhere, &TaskListView::enterPressed})
        QObject::connect(view, signal, form, [form, kindNumber] { form->changeTask(kindNumber); });

    addDescription(page, layout.description);
    m_kindControls[static_cast<std::size_t>(kindNumber)] = controls;
    updateRowButtons(kindNumber);
    // Made while the page is on the screen: shown like the rest of it.
    for (QWidget *control : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->show();
}

void MainWindowLayout::buildStatusBar()
{
    statusBar->setObjectName(QStringLiteral("sStatusBar1"));
    statusBar->setSizeGripEnabled(false);
    statusBar->setGeometry(0, 368 + kBelowQuickEntry, 640, kStatusBarHeight);
    for (std::size_t panel = 0; panel < m_statusPanels.size(); ++panel) {
        auto *label = new QLabel(statusBar);
        label->setObjectName(QStringLiteral("sStatusBar1Panel%1").arg(panel));
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setMinimumWidth(kStatusPanelWidths[panel]);
        // The height the status bar gives its panels anyway. A panel of fixed
        // size repaints itself when its text changes, once a second for the
        // clock and the uptime, without laying out the whole bar again.
        label->setFixedHeight(kStatusBarHeight - kStatusBarMargins);
        // As in any status bar, the last panel reaches to the right edge.
        const bool last = panel + 1 == m_statusPanels.size();
        if (!last)
            label->setFixedWidth(kStatusPanelWidths[panel]);
        statusBar->addWidget(label, last ? 1 : 0);
        m_statusPanels[panel] = label;
    }
}

void MainWindowLayout::buildMenus()
{
    MainWindow *const form = &m_form;
    mainMenu->setObjectName(QStringLiteral("AdvPopupMenu1"));
    trayMenu->setObjectName(QStringLiteral("AdvPopupMenu2"));
    for (const MenuItemLayout &item : kMenuItems) {
        const auto addItem = [form, &item](QMenu *menu, const char *objectName) {
            QAction *action = menu->addAction(FromUtf8(item.caption));
            action->setObjectName(FromUtf8(objectName));
            action->setVisible(item.visible);
            if (item.handler != nullptr)
                QObject::connect(action, &QAction::triggered, form,
                                 [form, handler = item.handler] { (form->*handler)(); });
        };
        if (item.mainName != nullptr)
            addItem(mainMenu, item.mainName);
        addItem(trayMenu, item.trayName);
    }
    new CalendarMenu(mainMenu, [form] { return form->table(); }, form->engine().writes(), form->clock(), form);
}

// The keys of the window, wherever its focus is: Delete asks before it
// deletes the current task of the page in front, Ctrl+N adds a task of that
// page's kind (a schedule on "首页"), F5 reads the tasks again.
void MainWindowLayout::buildKeys()
{
    MainWindow *const form = &m_form;
    const auto addKey = [form](QKeySequence::StandardKey key, const char *objectName, auto handler) {
        // Every binding of the desktop: F5 and Ctrl+R reload.
        auto *shortcut = new QShortcut(key, form);
        shortcut->setObjectName(FromUtf8(objectName));
        QObject::connect(shortcut, &QShortcut::activated, form, handler);
    };
    addKey(QKeySequence::Delete, "deleteKey", [this, form] {
        if (const std::optional<int> kind = currentKind())
            form->askToDeleteTask(*kind);
    });
    addKey(QKeySequence::New, "newKey", [this, form] {
        emit form->addRequested(currentKind().value_or(tockly::KindNumber(tockly::TaskKind::Schedule)));
    });
    addKey(QKeySequence::Refresh, "reloadKey", [form] { form->reloadTasks(); });
}

void MainWindowLayout::buildTimers()
{
    MainWindow *const form = &m_form;
    // A failing tick ends there; its error goes to the standard error box.
    const auto guarded = [form](void (MainWindow::*handler)()) {
        return [form, handler] { form->errorBox().guard([form, handler] { (form->*handler)(); }); };
    };
    returnTimer->setObjectName(FromUtf8("Timer2"));
    returnTimer->setSingleShot(true);
    returnTimer->setInterval(1);
    returnTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(returnTimer, &QTimer::timeout, form, guarded(&MainWindow::onReturnToFirstPage));
}
