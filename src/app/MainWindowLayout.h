#pragma once

// How the main window looks, as its form file would say it: "首页" with the
// upcoming grid and the quick-create buttons, the five kind pages, "名站导航",
// the "主菜单" button and the menus it and the tray open, the site's strip and
// links, the quick-entry box, the status bar and the return timer. It makes
// the controls and lays them out; the window connects them.

#include <array>
#include <optional>
#include <span>

#include "app/KindPage.h"

class LinkLabel;
class QAbstractItemModel;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTimer;
class QWidget;
class QuickEntryBox;

namespace platform {
class Clock;
}

class MainWindowLayout final {
public:
    // Reads a kind's list of a status (0 active, 1 expired) for its page.
    using ListReader = std::function<std::vector<tockly::Task>(tockly::TaskKind kind, int status)>;

    // Lays out `form` and makes its controls, all owned by `form`.
    MainWindowLayout(QWidget &form, QAbstractItemModel *upcomingModel, const platform::Clock &clock,
                     const ListReader &readList);
    MainWindowLayout(const MainWindowLayout &) = delete;
    MainWindowLayout &operator=(const MainWindowLayout &) = delete;

    // The page of a kind.
    KindPage &kindPage(tockly::TaskKind kind) const;
    // Status bar panel 0, 1 or 2.
    QLabel *statusPanel(int panel) const;
    // The kind of the page in front; none on "首页" and "名站导航".
    std::optional<tockly::TaskKind> currentKind() const;

    // The controls, all children of the window.
    QTabWidget *const pages;
    QTableView *const upcomingView;  // a TaskListView
    QPushButton *const mainMenuButton;
    QMenu *const mainMenu;
    QMenu *const trayMenu;
    QStatusBar *const statusBar;
    QuickEntryBox *const quickEntry;  // above the pages
    QTimer *const returnTimer;  // 1 ms, one tick, back to the first page
    QWidget *navigationPage{nullptr};  // "名站导航"
    // "登录" and "注册".
    std::array<LinkLabel *, 2> siteLinks{};
    // The quick-create buttons of "首页", by kind number.
    std::array<QPushButton *, 5> quickCreate{};

private:
    void buildWindow(QAbstractItemModel *upcomingModel, const ListReader &readList);
    void buildHomePage(QAbstractItemModel *upcomingModel);
    void buildStatusBar();
    void fitIntoScreen();
    void dropRow(std::span<QWidget *const> row, int height);

    QWidget &m_form;
    // By kind number.
    std::array<KindPage *, 5> m_kindPages{};
    std::array<QLabel *, 3> m_statusPanels{};
    // Left out on a low screen: the web panels under the pages, then the
    // site's strip and links beside the menu button.
    std::array<QWidget *, 2> m_lowerPanels{};
    std::array<QWidget *, 3> m_topStrip{};
};
