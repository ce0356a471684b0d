/*
 * Runs the calendar sync rounds and account setups of the running program on a worker thread, one
 * at a time, driven by two timers: the period timer calls syncNow and the half-minute check calls
 * checkLocalChanges. Every job goes through runInWorker, which sets m_worker while a job runs; a
 * syncNow made meanwhile sets m_again, and onRoundDone starts that round once the thread has
 * finished. The worker gets copies of the settings, path, password and time, and reports back
 * through a shared result that the completion callback reads on this object's thread. m_stop is
 * shared with every round so the destructor and finish can cut one short.
 */
#include "sync/SyncScheduler.h"

#include <QDeadlineTimer>
#include <QThread>

#include "platform/Clock.h"
#include "store/TaskTable.h"
#include "sync/FolderSync.h"
#include "sync/SyncRound.h"

namespace tockly::sync {

namespace {

constexpr int kMinuteMs = 60 * 1000;
constexpr int kChangeCheckMs = 30 * 1000;

// A setting below 1 becomes 1; one that does not parse, or a read that throws, falls back to the
// setting's default, e.g. "0" gives 1 and "abc" gives the default.
int readInterval(const ConfigFiles &files)
{
    try {
        return std::max(1, std::stoi(files.read(keys::SyncInterval)));
    } catch (const std::exception &) {
        return std::stoi(std::string(keys::SyncInterval.defaultValue));
    }
}

}  // namespace

SyncScheduler::SyncScheduler(ConfigFiles files, std::filesystem::path databaseFile, SecretStore &secrets,
    const platform::Clock &clock, QObject *parent)
    : QObject(parent)
    , m_files(std::move(files))
    , m_databaseFile(std::move(databaseFile))
    , m_secrets(secrets)
    , m_clock(clock)
{
    connect(&m_period, &QTimer::timeout, this, &SyncScheduler::syncNow);
    m_changeCheck.setInterval(kChangeCheckMs);
    connect(&m_changeCheck, &QTimer::timeout, this, &SyncScheduler::checkLocalChanges);
}

SyncScheduler::~SyncScheduler()
{
    // A round under way ends between two items, its request cut off.
    m_stop = true;
    // The thread uses m_stop through a pointer, so it must end before this object goes.
    if (m_worker != nullptr) {
        m_worker->wait();
        delete m_worker;
    }
}

QString SyncScheduler::calendar() const
{
    return ReadAccount(m_files).calendar.toDisplayString();
}

QString SyncScheduler::user() const
{
    return ReadAccount(m_files).user;
}

QString SyncScheduler::lastTime() const
{
    return QString::fromStdString(m_files.read(keys::SyncLastTime));
}

int SyncScheduler::intervalMinutes() const
{
    return readInterval(m_files);
}

QString SyncScheduler::lastResult() const
{
    return QString::fromStdString(m_files.read(keys::SyncLastResult));
}

void SyncScheduler::start()
{
    m_period.start(readInterval(m_files) * kMinuteMs);
    m_changeCheck.start();
    // Taken as the starting point, so only writes made after start lead to a round.
    m_seenVersion = dataVersion();
    if (!ReadAccount(m_files).calendar.isEmpty())
        syncNow();
}

std::optional<std::int64_t> SyncScheduler::dataVersion()
{
    try {
        // Opened once on first use; if Open throws, m_table stays empty and the next call tries
        // again.
        if (!m_table)
            m_table = TaskTable::Open(m_databaseFile);
        return m_table->DataVersion();
    } catch (const DatabaseError &) {
        return std::nullopt;  // looked at again at the next check
    }
}

void SyncScheduler::checkLocalChanges()
{
    // During a round the version is left as last seen: what the round's end
    // leaves waiting is found at the next check.
    if (m_worker != nullptr || ReadAccount(m_files).calendar.isEmpty())
        return;
    const std::optional<std::int64_t> version = dataVersion();
    // An unreadable version is skipped, as is an unchanged one.
    if (!version || version == m_seenVersion)
        return;
    m_seenVersion = version;
    try {
        // The rounds write too: only a task that differs from its synced copy calls for one.
        if (LocalChangesWaiting(*m_table))
            syncNow();
    } catch (const DatabaseError &) {
        // Forgetting the version makes the next check look at the database again, even when
        // nothing was written since.
        m_seenVersion.reset();
    }
}

void SyncScheduler::finish(std::chrono::milliseconds bound)
{
    m_period.stop();
    m_changeCheck.stop();
    if (m_worker == nullptr && !ReadAccount(m_files).calendar.isEmpty()) {
        try {
            // A last round is run only when no round is under way and a task still differs from
            // its synced copy.
            if (dataVersion() && LocalChangesWaiting(*m_table))
                runRound({bound, caldav::DavLimits{}.maxBodyBytes, bound});
        } catch (const DatabaseError &) {
            // Sent at the next start.
        }
    }
    // First waits up to `bound` for the round to end by itself; past that the round is told to
    // stop and is waited for until it does.
    if (m_worker != nullptr && !m_worker->wait(QDeadlineTimer(bound))) {
        m_stop = true;
        m_worker->wait();
    }
}

void SyncScheduler::setIntervalMinutes(int minutes)
{
    m_files.write(keys::SyncInterval, std::to_string(std::max(1, minutes)));
    // Restarting the timer also restarts its countdown; e.g. 0 is stored as "1" and the timer
    // becomes 60000 ms.
    m_period.start(readInterval(m_files) * kMinuteMs);
}

void SyncScheduler::setUp(const QString &address, const QString &user, const QString &password)
{
    runSetup({QUrl::fromUserInput(address.trimmed()), user, password}, false);
}

void SyncScheduler::makeCalendar()
{
    if (m_calendarless)
        runSetup(*m_calendarless, true);
}

void SyncScheduler::runSetup(PendingSetup account, bool makeCalendar)
{
    if (m_worker != nullptr) {
        emit setupFinished(false, QStringLiteral("同步失败：一轮同步正在进行，请稍后再试"));
        return;
    }
    const ConfigFiles files = m_files;
    auto setup = std::make_shared<SetupResult>();
    // A previous account without a calendar is dropped, so makeCalendar only ever answers the
    // latest setup.
    m_calendarless.reset();
    runInWorker([files, account, makeCalendar, setup] {
        *setup = SetUpAccount(files, account.address, account.user, account.password, {}, makeCalendar);
    },
        [this, account, setup] {
            // The password is stored only once setup found the calendar, keyed by that calendar's
            // address and the user.
            if (setup->done && !account.password.isEmpty())
                m_secrets.write(setup->calendar.toString(), account.user, account.password);
            // Kept for the user's answer only, in this object.
            if (setup->noCalendar)
                m_calendarless = account;
            emit setupFinished(setup->done, QString::fromStdString(setup->line));
            if (setup->noCalendar)
                emit calendarMissing(QString::fromStdString(setup->line));
            if (setup->done)
                syncNow();
        });
}

void SyncScheduler::answerDeletions(bool accept)
{
    if (m_worker != nullptr || ReadAccount(m_files).calendar.isEmpty())
        return;
    runRound({}, accept ? MassDeletion::Accept : MassDeletion::SendBack);
}

void SyncScheduler::syncNow()
{
    if (m_worker != nullptr) {
        m_again = true;  // what changed meanwhile goes in the next round
        return;
    }
    if (ReadAccount(m_files).calendar.isEmpty())
        return;
    runRound();
}

void SyncScheduler::runRound(caldav::DavLimits limits, MassDeletion massDeletion)
{
    const SyncAccount account = ReadAccount(m_files);
    // With no user set or nothing stored, the round is given an empty password.
    const QString password = account.user.isEmpty()
        ? QString()
        : m_secrets.read(account.calendar.toString(), account.user).value_or(QString());
    const ConfigFiles files = m_files;
    const std::filesystem::path databaseFile = m_databaseFile;
    const DateTime now = m_clock.now();
    auto result = std::make_shared<RoundResult>();
    emit roundStarted();
    // The worker reads m_stop through this pointer; the destructor waits for the thread before
    // m_stop is gone.
    const std::atomic_bool *stop = &m_stop;
    runInWorker([files, databaseFile, password, now, limits, stop, massDeletion, result] {
        *result = SyncFolder(files, databaseFile, password, now, limits, stop, massDeletion);
    },
        [this, result] {
            onRoundDone(result->done, QString::fromStdString(result->line));
            if (result->deletionsHeld > 0)
                emit deletionsHeld(QString::fromStdString(result->line));
        });
}

void SyncScheduler::runInWorker(std::function<void()> work, std::function<void()> then)
{
    m_worker = QThread::create(std::move(work));
    connect(m_worker, &QThread::finished, this, [this, then = std::move(then)] {
        // m_worker is cleared before `then` runs, because `then` may start the next job through
        // syncNow.
        m_worker->deleteLater();
        m_worker = nullptr;
        then();
    });
    m_worker->start();
}

void SyncScheduler::onRoundDone(bool done, const QString &line)
{
    emit roundFinished(done, line);
    if (done) {
        m_failureTold = false;
    } else if (!m_failureTold) {
        m_failureTold = true;
        emit failureToTell(line);
    }
    if (m_again) {
        m_again = false;
        syncNow();
    }
}

}  // namespace tockly::sync
