#pragma once

// The main window "Tockly2011": the handlers of its seven pages with the task
// lists, of the "主菜单" menu and of the tray icon with its menu, the minimise
// and close rules and the end sequence. It shows what the reminder engine
// says by its signals: the upcoming grid, the status texts, the countdowns,
// the popups of due reminders and shutdowns and what was missed.
// How the window looks is MainWindowLayout's.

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
#include "app/AttachedWindows.h"
#include "config/ConfigFiles.h"
#include "config/StartupSettings.h"
#include "editors/EditorContext.h"
#include "notify/NotifyContext.h"
#include "scheduler/MissedReminders.h"
#include "store/Task.h"

class MissedRemindersWindow;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTimer;
class ReminderEngine;
class StandardErrorBox;
class TaskEditor;
class TaskListModel;

namespace tockly {
class TaskTable;
}

class MainWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // Builds the window, connected to the engine's signals; its lists show
    // the engine's open task table.
    explicit MainWindow(const MainWindowContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Hands over the windows made after this one (main calls it once).
    void attachWindows(const AttachedWindows &windows);
    // What the task editors are made with.
    EditorContext editorContext();
    // What the reminder popups and the shutdown warning are made with; the
    // editors are looked up when a popup's "修改" asks for one.
    NotifyContext notifyContext();

    // The version text of a version record "major.minor.release.build":
    // "major.minor"; no record (nullptr) gives "0.0.0.0".
    static QString GetBuildInfo(const char *versionRecord);

    // Settings in memory: the sounds, the three switches and the skin name.
    // The system settings dialog changes the switches, the editors the reminder sound.
    tockly::StartupSettings &settings() { return *m_context.settings; }
    const QString &versionText() const { return m_versionText; }

    // The open task table, or nullptr when the database could not be opened.
    tockly::TaskTable *table() const;
    ReminderEngine &engine() const { return *m_context.engine; }
    const tockly::ConfigFiles &config() const { return m_config; }
    const platform::Clock &clock() const;
    platform::SoundPlayer &reminderPlayer() const { return *m_context.reminderPlayer; }
    // Runs event and timer handlers; what they throw goes to the one error box.
    StandardErrorBox &errorBox() const { return *m_errorBox; }

    // Reloads kind list `tasktype` (0..4) with status `stype` (0 active, 1
    // expired) and enables its "修改" and "删除" when it has a row. Throws
    // tockly::DatabaseError.
    void reloadKindList(int stype, int tasktype);
    // Runs a kind list's query again with the status it shows; buttons untouched.
    void reopenKindList(int kindNumber);
    // A kind list's rows; the countdown timer writes column 3 of kind 4's.
    TaskListModel &kindList(int kindNumber) const;

    // What the engine finds due: a new reminder popup with the reminder
    // sound; the shutdown warning with the shutdown sound. Neither waits for an answer.
    void showReminder(const tockly::Task &task);
    void warnShutdown(const tockly::Task &task);

    // The "错过的提醒" window of the run; nullptr until something was missed.
    MissedRemindersWindow *missedReminders() const { return m_missedReminders; }

    // Text of status bar panel 0, 1 or 2.
    void setStatusPanel(int panel, const QString &text);

    // Window commands: the platform's minimise and close. True when handled.
    static constexpr int kMinimizeCommand = 0xF020;
    static constexpr int kCloseCommand = 0xF060;
    bool systemCommand(int command);

    // Handlers; MainWindowLayout hooks them to their controls, menu items and timers.
    void onCountdownTick();
    void onReturnToFirstPage();
    // After the first paint: the tray icon, the note, on the 1st of a month the update check.
    void onFirstShow();
    // The end sequence; false when saving the note failed and the window stays open.
    bool endProgram();
    void openMainMenu();
    void restoreFromTray();
    void openSkinChooser();
    void openSystemSettings();
    void openFeedback();
    void openAbout();
    // "登录", "注册" and "使用帮助": the site's home page in the default browser.
    void openSiteHome();
    // "检查更新"; the check itself ignores a start while one runs.
    void checkForUpdate();
    // "名站导航" acts as a link: its page opens in the browser and
    // returnTimer brings "首页" back.
    void onNavigationPageShown();
    void quitAtOnce();
    void showNote();
    // New task, change the current task, delete it (no question), status chooser.
    void addTask(int kindNumber);
    void changeTask(int kindNumber);
    void deleteTask(int kindNumber);
    void statusChosen(int kindNumber, int item);

    QTabWidget *const pages;
    QTableView *const upcomingView;
    QPushButton *const mainMenuButton;
    QMenu *const mainMenu;
    QMenu *const trayMenu;
    QStatusBar *const statusBar;
    QTimer *const returnTimer;     // 1 ms, one tick, back to the first page

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void initialise();
    // The editor of a kind number, or nullptr when none was attached.
    TaskEditor *editor(int kindNumber) const;
    // The three status bar panels: the clock, the uptime, the task count.
    void showClockTexts(const QString &clock, const QString &uptime, const QString &taskCount);
    // Minimise or close to the tray, with the balloon.
    void hideToTray();
    void showModal(const std::function<QDialog *()> &dialog);
    // After a popup's or the scan's write, which reports nothing: a failing
    // reload leaves the list as it was.
    void reopenKindListQuietly(int kindNumber);
    tockly::TaskTable &openTable() const;
    // Reminders that came due unseen go to the "错过的提醒" window.
    void showMissed(const std::vector<tockly::MissedReminder> &reminders);
    // The query's current record: the row the user chose, else the first.
    int currentRow(int kindNumber) const;
    // Another process wrote to the task database: the lists show it.
    void reopenKindLists();

    const MainWindowContext m_context;
    const tockly::ConfigFiles m_config;
    std::unique_ptr<StandardErrorBox> m_errorBox;
    AttachedWindows m_windows;
    QString m_versionText;
    // Made after the members above: its controls show the upcoming grid.
    MainWindowLayout m_layout;
    // Each kind list's status (0 active, 1 expired): that of its last query.
    std::array<int, 5> m_listStatus{};
    bool m_shown{false};  // the first-show flag
    bool m_painted{false};  // the first-paint flag
    MissedRemindersWindow *m_missedReminders{nullptr};  // a child, made when first needed
};
