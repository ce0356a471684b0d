#pragma once

// How the main window looks, as its form file would say it: the pages with
// their grids and buttons, the "主菜单" and tray menus, the status bar and the
// timers, built from the tables in MainWindowLayout.cpp and hooked to the
// window's handlers. It keeps the controls the handlers change later.

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class MainWindow;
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
        TaskListModel *model{nullptr};
    };

    // Lays out the controls `form` made and makes the rest, all owned by `form`.
    explicit MainWindowLayout(MainWindow &form);
    MainWindowLayout(const MainWindowLayout &) = delete;
    MainWindowLayout &operator=(const MainWindowLayout &) = delete;

    // By kind number 0..4.
    const KindPage &kindPage(int kindNumber) const;
    // Status bar panel 0, 1 or 2.
    QLabel *statusPanel(int panel) const;

private:
    void buildWindow(UpcomingGridModel *upcomingModel);
    void buildHomePage(UpcomingGridModel *upcomingModel);
    void buildKindPage(int kindNumber);
    void buildStatusBar();
    void buildMenus();
    void buildTimers();

    MainWindow &m_form;
    std::array<KindPage, 5> m_pages{};
    std::array<QLabel *, 3> m_statusPanels{};
};
