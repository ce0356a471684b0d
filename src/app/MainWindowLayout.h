#pragma once

// How the main window looks, as its form file would say it: the pages with
// their grids and buttons, the "主菜单" and tray menus, the status bar and the
// return timer, built from the tables in MainWindowLayout.cpp and hooked to the
// window's handlers. It keeps the controls the handlers change later.
//
// A kind page's controls are made when the page is first opened: the window
// shows sooner, and with fewer widgets to style. The page itself, its web
// panel's host and its task list exist from the start.

#include <array>
#include <optional>
#include <span>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTimer;
class QWidget;
class MainWindow;
class QuickEntryBox;
class TaskListModel;
class UpcomingGridModel;

class MainWindowLayout final {
public:
    // The controls of one kind page.
    struct KindPage {
        QComboBox *chooser{nullptr};
        QPushButton *add{nullptr};
        QPushButton *edit{nullptr};
        QPushButton *del{nullptr};
        QTableView *grid{nullptr};
    };

    // Lays out the controls `form` made and makes the rest, all owned by `form`.
    explicit MainWindowLayout(MainWindow &form);
    MainWindowLayout(const MainWindowLayout &) = delete;
    MainWindowLayout &operator=(const MainWindowLayout &) = delete;

    // The task list of a kind number 0..4, which its page's grid shows.
    TaskListModel &kindList(int kindNumber) const;
    // The controls of a kind page, nullptr until the page has first been opened.
    const KindPage *kindPage(int kindNumber) const;
    // "修改" and "删除" act on a row: enabled while the kind's list has one
    // (once its page has been opened).
    void updateRowButtons(int kindNumber) const;
    // Status bar panel 0, 1 or 2.
    QLabel *statusPanel(int panel) const;
    // The kind number of the page in front; none on "首页" and "名站导航".
    std::optional<int> currentKind() const;

    // The controls the window's handlers change, all children of the window.
    QTabWidget *const pages;
    QTableView *const upcomingView;
    QPushButton *const mainMenuButton;
    QMenu *const mainMenu;
    QMenu *const trayMenu;
    QStatusBar *const statusBar;
    QuickEntryBox *const quickEntry;  // above the pages
    QTimer *const returnTimer;  // 1 ms, one tick, back to the first page

private:
    void buildWindow(UpcomingGridModel *upcomingModel);
    void buildHomePage(UpcomingGridModel *upcomingModel);
    void buildKindPage(int kindNumber);
    void buildKindPageControls(int kindNumber);
    void onPageOpened(int index);
    void buildStatusBar();
    void fitIntoScreen();
    void dropRow(std::span<QWidget *const> row, int height);
    void buildMenus();
    void buildTimers();
    void buildKeys();

    MainWindow &m_form;
    // By kind number.
    std::array<QWidget *, 5> m_kindPages{};
    std::array<TaskListModel *, 5> m_kindLists{};
    std::array<std::optional<KindPage>, 5> m_kindControls{};
    std::array<QLabel *, 3> m_statusPanels{};
    // Left out on a low screen: the web panels under the pages, then the
    // site's strip and links beside the menu button.
    std::array<QWidget *, 2> m_lowerPanels{};
    std::array<QWidget *, 3> m_topStrip{};
};
