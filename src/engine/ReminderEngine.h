#pragma once

// The reminder engine of a run, without a window: it opens the task database,
// keeps the upcoming grid, scans it once a second and says by its signals what
// came due (a reminder, a shutdown) or was missed; it opens due programs,
// expires what has acted, sounds the hourly chime and hands out the status
// texts and the countdowns' second. While no window shows, its timers rest and
// a wake alarm brings the scan and the chime at the seconds that need them.
// A little before a reminder's second it says so, for its popup to be made
// ready, and opens the hourly chime's file before its hour.
// It keeps the scan's last examined second in the settings file, so that the
// next start lists what came due while the program did not run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "config/ConfigFiles.h"
#include "engine/EngineContext.h"
#include "engine/TaskDatabase.h"
#include "engine/TaskWrites.h"
#include "scheduler/CountdownColumn.h"
#include "scheduler/DueScan.h"
#include "scheduler/HourlyChime.h"
#include "scheduler/MissedReminders.h"
#include "scheduler/ReminderAhead.h"
#include "scheduler/TaskDispatcher.h"
#include "store/UnansweredTable.h"
#include "store/UpcomingGrid.h"

class TaskChangeWatch;

namespace platform {
class SecondTimer;
}

class ReminderEngine final : public QObject, private tockly::TaskDispatcher {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReminderEngine)

public:
    // How many seconds before its second a reminder's popup and the hourly
    // chime's sound are made ready.
    static constexpr std::int64_t kPrepareSeconds = 2;

    // Opens the task database of the program folder and loads the upcoming
    // grid; when that fails there is no table and the grid stays empty.
    explicit ReminderEngine(const EngineContext &context, QObject *parent = nullptr);
    ~ReminderEngine() override;

    // Call once the windows are connected: lists what came due since the
    // last run's last examined second and the one-time reminders that rang
    // and were left unanswered, then scans on from this second.
    void start();

    // The open task table, or nullptr when the database could not be opened.
    // Its reads only: every write goes through writes().
    tockly::TaskTable *table() const { return m_database.table(); }
    // The one writer of tasks; the engine re-plans at each change it tells.
    TaskWrites &writes() { return *m_writes; }
    // The open task table. Throws tockly::DatabaseError naming the file when it is not open.
    tockly::TaskTable &openTable() const;
    const std::filesystem::path &programFolder() const { return m_context.programFolder; }
    // The task database's file, for the connections of other threads.
    const std::filesystem::path &databaseFile() const { return m_database.databaseFile(); }
    const platform::Clock &clock() const { return *m_context.clock; }
    bool startsTimers() const { return m_context.startTimers; }

    // The upcoming grid the scan reads, and its task count.
    tockly::UpcomingGrid &upcomingGrid() { return m_upcoming; }
    int upcomingCount() const { return m_upcoming.UpcomingCount(); }
    // The one-time reminders that rang and are not answered yet, as of the last reload.
    int unansweredCount() const { return m_unansweredCount; }
    // Reloads the upcoming grid from the table. Throws tockly::DatabaseError.
    void reloadGrid();
    // Another connection may have written (a sync round that ended): what it
    // wrote comes out of writes() now, not at the next tick.
    void lookForOutsideWrites();

    // The time left of each countdown row at this second; a row whose texts
    // do not convert gets none, and its failure is reported once while it lasts.
    std::vector<std::optional<std::string>> timeLeft(const std::vector<tockly::CountdownRow> &rows);

    // A window shows: the timers tick every second again, and the status
    // texts and the countdowns are brought up to date at once.
    void windowShown();
    // No window shows: the timers rest; the wake alarm rings at the next
    // second the scan or the chime needs.
    void windowHidden();
    // The last examined second to the settings file, at once (the program ends).
    void keepLastExamined() { keepLastExamined(true); }

    // The three once-a-second timers, each just after a second of the wall clock begins.
    platform::SecondTimer *const scanTimer;       // the due-task scan
    platform::SecondTimer *const clockTimer;      // the status texts and the hourly chime
    platform::SecondTimer *const countdownTimer;  // the countdowns' time left

signals:
    // A reminder comes due within kPrepareSeconds: its popup may be made ready.
    void reminderSoon();
    // No reminder comes due within kPrepareSeconds any more: what was made
    // ready for one may go.
    void nothingDueSoon();
    // A due reminder (memo, alarm, countdown): its popup, with the reminder sound.
    void reminderDue(const tockly::Task &task);
    // A due shutdown: the warning, with the shutdown sound.
    void shutdownDue(const tockly::Task &task);
    // Reminders that came due unseen: before this start, or in a second the clock jumped over.
    void missed(const std::vector<tockly::MissedReminder> &reminders);
    // The upcoming grid was reloaded.
    void gridChanged();
    // Each second: the status bar's clock, uptime and task count texts.
    void clockTexts(const QString &clock, const QString &uptime, const QString &taskCount);
    // Each second: the countdowns' time left may be asked for (timeLeft).
    void countdownSecond();
    // What failed in a tick, a stored text that does not convert, a wake alarm that could not be set.
    void failed(const QString &message);

private:
    void showReminder(const tockly::Task &task) override;
    void warnShutdown(const tockly::Task &task) override;
    void LaunchTaskProgram(const std::string &path, tockly::RunMode runMode) override;
    void ExpireTask(std::int64_t id) override;
    void ReportScanError(const std::string &message) override;

    // Runs `tick`; what it throws is reported by failed().
    void guarded(const std::function<void()> &tick);
    // The due-task scan: every second since the last tick, each once; what a
    // forward jump of the clock passed over is reported as missed.
    void onScanTick();
    // The hourly chime, and the status texts.
    void onClockTick();
    // The wake alarm rang: the scan and the chime, then the next wake.
    void onWake();
    void planWake();
    // The second before which the wake alarm rings so that a reminder or the
    // chime is made ready in time; none when nothing is to be made ready.
    std::optional<tockly::DateTime> preparationWake(const tockly::DateTime &lastExamined);
    // After each scan: reminderSoon() or nothingDueSoon() when that changed,
    // and the chime's file opened before its hour.
    void prepareAhead();
    void prepareChime(std::int64_t lastSecond);
    void wakeUp();
    void emitClockTexts(const tockly::DateTime &now);
    // What came due after `lastExamined` up to `until` goes to missed().
    // with `unanswered` among them.
    void findMissed(const std::optional<tockly::DateTime> &lastExamined, const tockly::DateTime &until,
                    std::vector<tockly::MissedReminder> unanswered);
    // Keeps the scan's last examined second in the settings: at once
    // (`now`), otherwise when a minute has passed since it was last kept.
    void keepLastExamined(bool now);
    // A write of writes(): the grid reloads, and with it the wake plan. A
    // failing reload of this process's write is reported; one after another
    // process's write is silent, as at start.
    void onTasksWritten(const TaskChange &change);
    // The ring moments of tasks that ring on their kept calendar item, at
    // start and on the first tick of each day; the grid reloads with them.
    void refreshItemMoments(const tockly::DateTime &now);
    // The unanswered reminders of the grid just loaded; answered marks are forgotten.
    std::vector<tockly::MissedReminder> unansweredReminders();

    const EngineContext m_context;
    const tockly::ConfigFiles m_config;
    TaskDatabase m_database;
    TaskWrites *const m_writes;            // a child
    TaskChangeWatch *const m_changeWatch;  // a child
    tockly::UpcomingGrid m_upcoming;
    std::unique_ptr<tockly::UnansweredTable> m_unanswered;  // none without a database
    int m_unansweredCount{0};
    tockly::DueScan m_scan{m_upcoming, *this};
    tockly::HourlyChime m_chime;
    std::optional<tockly::Date> m_itemMomentsDay;  // the day of the last refresh
    tockly::CountdownColumn m_countdownColumn;
    tockly::ReminderAhead m_reminderAhead;
    std::optional<tockly::DateTime> m_soonAnnounced;  // the reminder second reminderSoon() was emitted for
    std::optional<std::int64_t> m_chimePrepared;      // the hour whose chime file the player has open
    bool m_sleeping{false};                    // no window shows: the wake alarm in place of the timers
    std::optional<std::int64_t> m_keptSecond;  // the last examined second last written
};
