#pragma once

// The main window "Tockly2011": the handlers of its seven pages, of the
// "主菜单" menu and of the tray icon with its menu, and the minimise and close
// rules. It shows what the reminder engine says by its signals (the upcoming
// grid, the status texts, the countdowns) and forwards what the user asks for
// by its own signals: a task to add or change, the note, a dialog, the update
// check, the end of the program. It includes no other window: the application
// object opens them. How the window looks is MainWindowLayout's; each kind
// page owns its list and says what the user asked for, and the window
// connects the pages, the menus and the keys to its handlers.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "app/MainWindowContext.h"
#include "app/MainWindowLayout.h"
#include "config/StartupSettings.h"
#include "store/Task.h"

struct TaskChange;
class QuickEntryBox;
class ReminderEngine;
class StandardErrorBox;
class TaskListModel;

class MainWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // Builds the window, connected to the engine's signals; its lists show
    // the engine's open task table.
    explicit MainWindow(const MainWindowContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Settings in memory: the sounds, the three switches and the skin name.
    // The system settings dialog changes the switches, the editors the reminder sound.
    tockly::StartupSettings &settings() { return *m_context.settings; }

    // Runs a handler for the window; what it throws goes to its one error box.
    void guard(const std::function<void()> &handler) const;

    // A kind list's rows (the countdown list's time left among them).
    TaskListModel &kindList(int kindNumber) const;
    // Tasks were written (by anyone: the one writer's signal): the lists of
    // the kinds named read again. A failure after this program's write goes
    // to the error box; after another process's write it leaves the list as
    // it was, until the next change.
    void refreshLists(const TaskChange &change);
    // After an editor's save (the list has read it already): the list in its
    // active view when `activeView`, else as it is.
    void showSavedTask(int kindNumber, bool activeView);

    // The window's minimise and close commands: minimise goes to the tray;
    // close ends the program, or goes to the tray when the settings say so.
    enum class WindowCommand { Minimise, Close };
    void windowCommand(WindowCommand command);

    // What the user does: "主菜单", the tray icon's double click, "修改" and
    // "删除" (no question) on a kind list's current task.
    void openMainMenu();
    void restoreFromTray();
    void changeTask(int kindNumber);
    void deleteTask(int kindNumber);
    // The Delete key: asks "确定删除“…”？" with the title of the kind list's
    // current task, and deletes it when answered "是".
    void askToDeleteTask(int kindNumber);
    // Enter on the upcoming grid: its current task, as "修改" would.
    void changeUpcomingTask();
    // F5: the upcoming grid and the five lists read again; a failure goes to the error box.
    void reloadTasks();
    // "登录", "注册" and "使用帮助": the site's home page in the default browser.
    void openSiteHome();
    // Hides the window and its tray icon: the last step of the end sequence
    // before the event loop is left.
    void closeForEnd();
    // The tray's "快速添加…": the window shown, its quick-entry line focused.
    void openQuickEntry();
    // The line above the pages that reads a task from everyday words.
    QuickEntryBox &quickEntry() const { return *m_layout.quickEntry; }

signals:
    // The first showing has reached the screen.
    void firstShown();
    // "新建" of a kind, or its quick-create button on "首页".
    void addRequested(int kindNumber);
    // "修改", or a double click, on the current task of a kind list.
    void changeRequested(const tockly::Task &task);
    // "桌面悬浮".
    void noteRequested();
    // The menu items that open a dialog, and "检查更新".
    void skinChooserRequested();
    void systemSettingsRequested();
    void feedbackRequested();
    void aboutRequested();
    void updateCheckRequested();
    // The tray's "日历同步": the calendar sync's page.
    void calendarSyncRequested();
    // The close command when it ends the program: the end sequence.
    void endRequested();
    // "退出": the program leaves at once, without the end sequence.
    void quitRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ReminderEngine &engine() const { return *m_context.engine; }
    // Connects the layout's controls, the kind pages, the menus' items and the keys to the handlers.
    void connectControls();
    void connectKindPage(KindPage &page);
    void buildMenus();
    void buildKeys();
    // The countdown list's time left. A row whose texts do not convert keeps
    // its text, the rows after it are still updated, and its failure shows once.
    void showTimeLeft();
    KindPage &kindPage(int kindNumber) const;

    void onReturnToFirstPage();
    // After the first paint: the tray icon, then firstShown().
    void onFirstShow();
    // "名站导航" acts as a link: its page opens in the browser and
    // returnTimer brings "首页" back.
    void onNavigationPageShown();
    // Text of status bar panel 0, 1 or 2.
    void setStatusPanel(int panel, const QString &text);
    void initialise();
    // The three status bar panels: the clock, the uptime, the task count.
    void showClockTexts(const QString &clock, const QString &uptime, const QString &taskCount);
    // Minimise or close to the tray, with the balloon.
    void hideToTray();

    const MainWindowContext m_context;
    std::unique_ptr<StandardErrorBox> m_errorBox;
    // Made after the members above: its controls show the upcoming grid.
    MainWindowLayout m_layout;
    bool m_shown{false};  // the first-show flag
    bool m_painted{false};  // the first-paint flag
};
