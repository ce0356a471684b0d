#pragma once

// The main window "Tockly2011": the handlers of its seven pages with the task
// lists, of the "主菜单" menu and of the tray icon with its menu, the minimise
// and close rules and the end sequence. It holds the settings kept in memory
// while the program runs, the upcoming grid the scan reads, and the four
// timers; it carries out what the scan finds due (popups, programs, expiries).
// How the window looks is MainFormLayout's.

#include <array>
#include <memory>
#include <string>

#include <QString>
#include <QWidget>

#include "app/MainFormContext.h"
#include "app/MainFormLayout.h"
#include "app/MainFormWindows.h"
#include "config/ConfigFiles.h"
#include "config/StartupSettings.h"
#include "editors/EditorContext.h"
#include "notify/NotifyContext.h"
#include "scheduler/DueScan.h"
#include "scheduler/HourlyChime.h"
#include "scheduler/TaskDispatcher.h"
#include "store/UpcomingGrid.h"

class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTimer;
class StandardErrorBox;
class TaskListModel;

namespace tockly {
class TaskTable;
}

class TMainForm final : public QWidget, public tockly::TaskDispatcher {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    // Builds the window and runs FormCreate: the settings are read from the
    // program folder and the task database there is opened.
    explicit TMainForm(const MainFormContext &context, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Hands over the windows made after this one (main calls it once).
    void attachWindows(const MainFormWindows &windows);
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
    platform::SoundPlayer &MediaPlayer1() const { return *m_context.mediaPlayer1; }
    platform::SoundPlayer &MediaPlayer2() const { return *m_context.mediaPlayer2; }
    // Runs event and timer handlers; what they throw goes to the one error box.
    StandardErrorBox &errorBox() const { return *m_errorBox; }

    // The upcoming grid (MainStringGrid's contents) and its task count.
    tockly::UpcomingGrid &upcomingGrid() { return m_upcoming; }
    int UpcomingCount() const { return m_upcoming.UpcomingCount(); }
    // Reloads the upcoming grid. Throws tockly::DatabaseError.
    void AddMaingrid();

    // Reloads kind list `tasktype` (0..4) with status `stype` (0 active, 1
    // expired) and enables its "修改" and "删除" when it has a row. Throws
    // tockly::DatabaseError.
    void resfgriddata(int stype, int tasktype);
    // Runs a kind list's query again with the status it shows; buttons untouched.
    void reopenKindList(int kindNumber);
    // A kind list's rows; the countdown timer writes column 3 of kind 4's.
    TaskListModel &kindList(int kindNumber) const;

    // What the due-task scan asks for. showhint: a new reminder popup with the
    // reminder sound, or the shutdown warning with the shutdown sound; neither
    // waits for an answer. LaunchTaskProgram: the program starter of the
    // context. ExpireTask: expired, upcoming grid and run-program list
    // reloaded, failures silent. ReportScanError: the standard error box.
    void showhint(const std::string &ttop, const std::string &ttype, const std::string &ttime,
        const std::string &tmemo, const std::string &tid, const std::string &txh, bool off) override;
    void LaunchTaskProgram(const std::string &path, const std::string &showMode) override;
    void ExpireTask(const std::string &id) override;
    void ReportScanError(const std::string &message) override;

    // Text of status bar panel 0, 1 or 2.
    void setStatusPanel(int panel, const QString &text);

    // Window commands: the platform's minimise and close. True when handled.
    static constexpr int kMinimizeCommand = 0xF020;
    static constexpr int kCloseCommand = 0xF060;
    bool WMSysCommand(int command);

    // Handlers; MainFormLayout hooks them to their controls, menu items and timers.
    void CheckTimerTimer();
    void Timer1Timer();
    void TimerouttimerTimer();
    void Timer2Timer();
    void FormShow();
    // The end sequence; false when saving the note failed and the window stays open.
    bool FormClose();
    void MainButtonClick();
    void CnTrayIcon1DblClick();
    void dddd1Click();
    void rrrrrr1Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void N1Click();
    void OpenButtonClick();
    // New task, change the current task, delete it (no question), status chooser.
    void addTask(int kindNumber);
    void changeTask(int kindNumber);
    void deleteTask(int kindNumber);
    void statusChosen(int kindNumber, int item);

    QTabWidget *const sPageControl1;
    QTableView *const MainStringGrid;
    QPushButton *const MainButton;
    QMenu *const AdvPopupMenu1;
    QMenu *const AdvPopupMenu2;
    QStatusBar *const sStatusBar1;
    QTimer *const CheckTimer;     // 1000 ms, the due-task scan
    QTimer *const Timer1;         // 1000 ms, status bar and hourly chime
    QTimer *const Timerouttimer;  // 1000 ms, time left of countdowns
    QTimer *const Timer2;         // 1 ms, one tick, back to the first page

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    // Minimise or close to the tray, with the balloon.
    void hideToTray();
    void showModal(QDialog *dialog);
    // After a popup's or the scan's write, which reports nothing: a failing
    // reload leaves the list as it was.
    void reopenKindListQuietly(int kindNumber);
    tockly::TaskTable &openTable() const;
    // The query's current record: the row the user chose, else the first.
    int currentRow(int kindNumber) const;

    const MainFormContext m_context;
    const tockly::ConfigFiles m_config;
    std::unique_ptr<StandardErrorBox> m_errorBox;
    MainFormWindows m_windows;
    tockly::StartupSettings m_settings;
    QString m_versionText;
    tockly::UpcomingGrid m_upcoming;
    tockly::DueScan m_scan{m_upcoming, *this};
    tockly::HourlyChime m_chime;
    // Made after the members above: its controls show the upcoming grid.
    const MainFormLayout m_layout;
    // Each kind list's status (0 active, 1 expired): that of its last query.
    std::array<int, 5> m_listStatus{};
    bool m_shown{false};  // the first-show flag
};
