#include "app/MainWindowLayout.h"

#include <algorithm>
#include <span>
#include <tuple>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "app/AppPictures.h"
#include "app/PageParts.h"
#include "app/QuickEntryBox.h"
#include "app/TaskListView.h"
#include "platform/Utf8Text.h"
#include "store/TaskKinds.h"
#include "store/UpcomingGrid.h"
#include "web/LinkLabel.h"

namespace {

constexpr const char *kHomeDescription = " \n\n辅助软件，集闹钟，定时自动关\n机，倒计时提醒，桌面便签，网\n"
                                         "站导航功能为一体的桌面软件，\n为你的工作和学习带来有序的时\n间安排。";

// The quick-entry box's line and reading, between the top row and the
// pages: everything below moves down by its height.
constexpr QRect kQuickEntryPlace{8, 35, 621, 48};
constexpr int kBelowQuickEntry = kQuickEntryPlace.height() + 4;

constexpr std::array<int, 3> kStatusPanelWidths{250, 250, 50};
constexpr int kStatusBarHeight = 20;
// QStatusBar keeps 3 pixels above its widgets and 2 below.
constexpr int kStatusBarMargins = 5;

using platform::FromUtf8;

}  // namespace

MainWindowLayout::MainWindowLayout(QWidget &form, QAbstractItemModel *upcomingModel, const platform::Clock &clock,
                                   const ListReader &readList)
    : pages(new QTabWidget(&form)),
      upcomingView(new TaskListView(&form)),
      mainMenuButton(new QPushButton(QStringLiteral("主菜单"), &form)),
      mainMenu(new QMenu(&form)),
      trayMenu(new QMenu(&form)),
      statusBar(new QStatusBar(&form)),
      quickEntry(new QuickEntryBox(clock, &form)),
      returnTimer(new QTimer(&form)),
      m_form(form)
{
    buildWindow(upcomingModel, readList);
    mainMenu->setObjectName(QStringLiteral("AdvPopupMenu1"));
    trayMenu->setObjectName(QStringLiteral("AdvPopupMenu2"));
    returnTimer->setObjectName(QStringLiteral("Timer2"));
    returnTimer->setSingleShot(true);
    returnTimer->setInterval(1);
    returnTimer->setTimerType(Qt::PreciseTimer);
}

KindPage &MainWindowLayout::kindPage(tockly::TaskKind kind) const
{
    return *m_kindPages.at(static_cast<std::size_t>(tockly::KindNumber(kind)));
}

QLabel *MainWindowLayout::statusPanel(int panel) const
{
    return m_statusPanels.at(static_cast<std::size_t>(panel));
}

std::optional<tockly::TaskKind> MainWindowLayout::currentKind() const
{
    for (KindPage *page : m_kindPages)
        if (page == pages->currentWidget())
            return page->kind();
    return std::nullopt;
}

void MainWindowLayout::buildWindow(QAbstractItemModel *upcomingModel, const ListReader &readList)
{
    QWidget *const form = &m_form;
    form->setObjectName(QStringLiteral("MainForm"));
    form->setWindowTitle(QStringLiteral("Tockly2011"));
    form->setWindowIcon(WindowPicture());
    form->setFixedSize(640, 388 + kBelowQuickEntry);

    m_topStrip[0] = MakePanel(form, QStringLiteral("sPanel2"), {8, 8, 468, 21});
    // "登录" and "注册" both lead to the site's home page.
    std::size_t link = 0;
    for (const auto &[objectName, caption, x] : {std::tuple{"loginLabel", "登录", 504}, std::tuple{"sWebLabel1", "注册", 547}}) {
        siteLinks[link] = new LinkLabel(FromUtf8(caption), form);
        siteLinks[link]->setObjectName(FromUtf8(objectName));
        siteLinks[link]->move(x, 11);
        m_topStrip[link + 1] = siteLinks[link];
        ++link;
    }
    mainMenuButton->setObjectName(QStringLiteral("MainButton"));
    mainMenuButton->setGeometry(592, 6, 42, 25);

    pages->setObjectName(QStringLiteral("sPageControl1"));
    quickEntry->setGeometry(kQuickEntryPlace);
    pages->setGeometry(8, 35 + kBelowQuickEntry, 621, 259);
    buildHomePage(upcomingModel);
    // The kind pages in the order of their tabs.
    std::array<const tockly::KindDescriptor *, 5> inTabOrder{};
    for (const tockly::KindDescriptor &descriptor : tockly::kTaskKinds)
        inTabOrder.at(static_cast<std::size_t>(descriptor.tab - 1)) = &descriptor;
    for (const tockly::KindDescriptor *descriptor : inTabOrder) {
        const tockly::TaskKind kind = descriptor->kind;
        auto *page = new KindPage(kind, [readList, kind](int status) { return readList(kind, status); });
        page->setObjectName(QStringLiteral("sTabSheet%1").arg(pages->count() + 1));
        m_kindPages[static_cast<std::size_t>(tockly::KindNumber(kind))] = page;
        pages->addTab(page, FromUtf8(descriptor->pageCaption));
    }
    navigationPage = new QWidget;
    navigationPage->setObjectName(QStringLiteral("sTabSheet7"));
    pages->addTab(navigationPage, QStringLiteral("名站导航"));
    QObject::connect(pages, &QTabWidget::currentChanged, pages, [this](int index) {
        if (auto *page = qobject_cast<KindPage *>(pages->widget(index)))
            page->opened();
    });

    m_lowerPanels = {MakePanel(form, QStringLiteral("sPanel1"), {8, 300 + kBelowQuickEntry, 468, 60}),
                     MakePanel(form, QStringLiteral("sPanel5"), {476, 300 + kBelowQuickEntry, 153, 60})};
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

void MainWindowLayout::buildHomePage(QAbstractItemModel *upcomingModel)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("sTabSheet1"));
    auto *caption = new QLabel(QStringLiteral("近期任务"), page);
    caption->setObjectName(QStringLiteral("recentLabel"));
    caption->move(8, 3);

    upcomingView->setParent(page);
    SetUpGrid(upcomingView, QStringLiteral("MainStringGrid"), {8, 20, 414, 173}, upcomingModel, false);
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

    // Its title stands at its left, before its row of buttons (the standard look says how).
    auto *group = new QGroupBox(QStringLiteral("快速新建"), page);
    group->setObjectName(QStringLiteral("quickCreateGroup"));
    group->setGeometry(8, 194, 414, 32);
    for (const tockly::KindDescriptor &descriptor : tockly::kTaskKinds) {
        const int number = tockly::KindNumber(descriptor.kind);
        quickCreate[static_cast<std::size_t>(number)] = MakeButton(group,
            FromUtf8(descriptor.page.prefix) + QStringLiteral("Button"), descriptor.homeCaption,
            {72 + number * 68, 5, 64, 22});
    }

    MakePanel(page, QStringLiteral("sPanel3"), kWebPanelPlace);
    AddDescription(page, kHomeDescription);
    pages->addTab(page, QStringLiteral("首页"));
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
