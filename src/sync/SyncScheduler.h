#pragma once

// The calendar sync in the running program: a round at start, every few
// minutes (the setting Sync/Interval, 5 by default), within a minute of a
// change here, and when asked ("立即同步"). Rounds run on a thread of their own,
// so the windows and the due-task scan go on; one at a time (and never beside
// a `tockly sync` on the same folder: SyncLock). A failing round is told once
// (failureToTell) until a round succeeds again, not at every period.
//
// A change here is any write to the task database that no round made: the
// editors', the popups' "完成" and snooze, a `tockly` command. The scheduler
// looks at the database's data version every half minute, on a connection
// of its own, which sees every other connection's commits.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "caldav/DavConnection.h"
#include "config/ConfigFiles.h"
#include "sync/SecretStore.h"
#include "sync/SyncRound.h"

class QThread;

namespace platform {
class Clock;
}

namespace tockly {
class TaskTable;
}

namespace tockly::sync {

class SyncScheduler final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SyncScheduler)

public:
    SyncScheduler(ConfigFiles files, std::filesystem::path databaseFile, SecretStore &secrets,
        const platform::Clock &clock, QObject *parent = nullptr);
    ~SyncScheduler() override;

    // The periodic rounds and one now; nothing while no calendar is set up.
    void start();
    // Finds the calendar at the address, keeps the account and the password,
    // then syncs. An account without a calendar for events is told (calendarMissing).
    void setUp(const QString &address, const QString &user, const QString &password);
    // The user's answer to calendarMissing: a calendar is made there and used.
    void makeCalendar();
    // The user's answer to deletionsHeld: a round that deletes them here, or
    // sends the tasks back to the server.
    void answerDeletions(bool accept);
    void syncNow();
    // A round when the task database changed since the last round ended.
    void checkLocalChanges();
    void setIntervalMinutes(int minutes);
    // At the program's end, within `bound` and a little: a change still
    // waiting goes up in a last round; a round under way is stopped.
    void finish(std::chrono::milliseconds bound);

    bool busy() const { return m_worker != nullptr; }
    QString calendar() const;
    QString user() const;
    QString lastTime() const;
    QString lastResult() const;
    int intervalMinutes() const;

signals:
    void setupFinished(bool done, const QString &line);
    void roundStarted();
    // A round ended; when done, the task database may hold what it brought.
    void roundFinished(bool done, const QString &line);
    // The first failure after a success (or at start), for the tray.
    void failureToTell(const QString &line);
    // The account set up has no calendar for events; makeCalendar makes one.
    void calendarMissing(const QString &line);
    // A round held back deletions past the safety rule; answerDeletions decides.
    void deletionsHeld(const QString &line);

private:
    struct PendingSetup {
        QUrl address;
        QString user;
        QString password;
    };
    void runSetup(PendingSetup account, bool makeCalendar);
    void runRound(caldav::DavLimits limits = {}, MassDeletion massDeletion = MassDeletion::Hold);
    std::optional<std::int64_t> dataVersion();
    // Runs `work` on a thread of its own, then `then` here.
    void runInWorker(std::function<void()> work, std::function<void()> then);
    void onRoundDone(bool done, const QString &line);

    ConfigFiles m_files;
    std::filesystem::path m_databaseFile;
    SecretStore &m_secrets;
    const platform::Clock &m_clock;
    QTimer m_period;
    QTimer m_changeCheck;
    QThread *m_worker{nullptr};
    std::unique_ptr<TaskTable> m_table;  // only to read the data version
    std::optional<std::int64_t> m_seenVersion;
    std::atomic_bool m_stop{false};
    bool m_again{false};
    bool m_failureTold{false};
    std::optional<PendingSetup> m_calendarless;  // an account set up without a calendar, until answered
};

}  // namespace tockly::sync
