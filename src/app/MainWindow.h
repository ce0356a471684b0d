#pragma once

// The main window "Tockly2011": the handlers of its seven pages with the task
// lists, of the "主菜单" menu and of the tray icon with its menu, the minimise
// and close rules and the end sequence. It holds the settings kept in memory
// while the program runs, the upcoming grid the scan reads, and the four
// timers; it carries out what the scan finds due (popups, programs, expiries).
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
#include "scheduler/CountdownColumn.h"
#include "scheduler/DueScan.h"
#include "scheduler/HourlyChime.h"
#include "scheduler/TaskDispatcher.h"
#include "store/UpcomingGrid.h"

class MissedRemindersWindow;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTimer;
class StandardErrorBox;
class TaskChangeWatch;
class TaskEditor;
class TaskListModel;

namespace platform {
class SecondTimer;
}

namespace tockly {
class TaskTable;
}

class MainWindow final : public QWidget, public tockly::TaskDispatcher {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // Builds the window and runs initialise: the settings are read from the
    // program folder and the task database there is opened.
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
    tockly::StartupSettings &settings() { return m_settings; }
    const QString &versionText() const { return m_versionText; }

    // The open task table, or nullptr when the database could not be opened.
    tockly::TaskTable *table() const;
    const tockly::ConfigFiles &config() const { return m_config; }
    const platform::Clock &clock() const { return *m_context.clock; }
    platform::SoundPlayer &reminderPlayer() const { return *m_context.reminderPlayer; }
    platform::SoundPlayer &chimePlayer() const { return *m_context.chimePlayer; }
    // Runs event and timer handlers; what they throw goes to the one error box.
    StandardErrorBox &errorBox() const { return *m_errorBox; }

    // The upcoming grid (upcomingView's contents) and its task count.
    tockly::UpcomingGrid &upcomingGrid() { return m_upcoming; }
    int UpcomingCount() const { return m_upcoming.UpcomingCount(); }
    // Reloads the upcoming grid. Throws tockly::DatabaseError.
    void AddMaingrid();

    // Reloads kind list `tasktype` (0..4) with status `stype` (0 active, 1
    // expired) and enables its "修改" and "删除" when it has a row. Throws
    // tockly::DatabaseError.
    void reloadKindList(int stype, int tasktype);
    // Runs a kind list's query again with the status it shows; buttons untouched.
    void reopenKindList(int kindNumber);
    // A kind list's rows; the countdown timer writes column 3 of kind 4's.
    TaskListModel &kindList(int kindNumber) const;

    // What the due-task scan asks for. showReminder: a new reminder popup with
    // the reminder sound; warnShutdown: the shutdown warning with the shutdown
    // sound; neither waits for an answer. LaunchTaskProgram: the program starter of the
    // context. ExpireTask: expired, upcoming grid and run-program list
    // reloaded, failures silent. ReportScanError: the standard error box.
    void showReminder(const tockly::Task &task) override;
    void warnShutdown(const tockly::Task &task) override;
    void LaunchTaskProgram(const std::string &path, const std::string &showMode) override;
    void ExpireTask(const std::string &id) override;
    void ReportScanError(const std::string &message) override;

    bool startsTimers() const { return m_context.startTimers; }

    // The "错过的提醒" window of the run; nullptr until something was missed.
    MissedRemindersWindow *missedReminders() const { return m_missedReminders; }

    // Text of status bar panel 0, 1 or 2.
    void setStatusPanel(int panel, const QString &text);

    // Window commands: the platform's minimise and close. True when handled.
    static constexpr int kMinimizeCommand = 0xF020;
    static constexpr int kCloseCommand = 0xF060;
    bool systemCommand(int command);

    // Handlers; MainWindowLayout hooks them to their controls, menu items and timers.
    void onScanTick();
    void onClockTick();
    void onCountdownTick();
    // Hidden, the wake alarm stands in for the once-a-second timers: the scan
    // and the chime, then the next wake.
    void onWake();
    void onReturnToFirstPage();
    // After the first paint: the tray icon, the note, on the 1st of a month the update check.
    void onFirstShow();
    // The end sequence; false when saving the note failed and the window stays open.
    bool endProgram();
    void openMainMenu();
    void restoreFromTray();
    void openSkinChooser();
    void openSystemSettings();
    // The tray's "日历同步", and the system settings' button of that name.
    void openCalendarSync();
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
    // The three once-a-second timers run while the window is shown, each
    // just after a second of the wall clock begins.
    platform::SecondTimer *const scanTimer;       // the due-task scan
    platform::SecondTimer *const clockTimer;      // status bar and hourly chime
    platform::SecondTimer *const countdownTimer;  // time left of countdowns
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
    void updateStatusBar(const tockly::DateTime &now);
    // Minimise or close to the tray, with the balloon.
    void hideToTray();
    void showModal(const std::function<QDialog *()> &dialog);
    // After a popup's or the scan's write, which reports nothing: a failing
    // reload leaves the list as it was.
    void reopenKindListQuietly(int kindNumber);
    tockly::TaskTable &openTable() const;
    // What came due after `lastExamined` up to `until` goes to the "错过的提醒" window.
    void showMissed(const std::optional<tockly::DateTime> &lastExamined, const tockly::DateTime &until);
    // While hidden: the wake alarm at the next second the scan must look at.
    void planWake();
    // Back to the once-a-second timers.
    void wakeUp();
    // Keeps the scan's last examined second in the settings: at start and
    // exit (`now`), otherwise when a minute has passed since it was last kept.
    void keepLastExamined(bool now);
    // The query's current record: the row the user chose, else the first.
    int currentRow(int kindNumber) const;
    // Another process wrote to the task database: the grid and the lists
    // show it, and the wake is planned again.
    void reloadChangedTasks();

    const MainWindowContext m_context;
    const tockly::ConfigFiles m_config;
    std::unique_ptr<StandardErrorBox> m_errorBox;
    TaskChangeWatch *const m_changeWatch;  // a child
    AttachedWindows m_windows;
    tockly::StartupSettings m_settings;
    QString m_versionText;
    tockly::UpcomingGrid m_upcoming;
    tockly::DueScan m_scan{m_upcoming, *this};
    tockly::HourlyChime m_chime;
    tockly::CountdownColumn m_countdownColumn;
    // Made after the members above: its controls show the upcoming grid.
    MainWindowLayout m_layout;
    // Each kind list's status (0 active, 1 expired): that of its last query.
    std::array<int, 5> m_listStatus{};
    bool m_shown{false};  // the first-show flag
    bool m_painted{false};  // the first-paint flag
    bool m_sleeping{false};  // hidden: the wake alarm in place of the timers
    MissedRemindersWindow *m_missedReminders{nullptr};  // a child, made when first needed
    std::optional<std::int64_t> m_keptSecond;            // the last examined second last written
};
