#include "sync/SyncScheduler.h"

#include <QThread>

#include "platform/Clock.h"
#include "sync/FolderSync.h"

namespace tockly::sync {

namespace {

constexpr int kMinuteMs = 60 * 1000;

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
    m_afterChange.setSingleShot(true);
    m_afterChange.setInterval(kMinuteMs);
    connect(&m_afterChange, &QTimer::timeout, this, &SyncScheduler::syncNow);
}

SyncScheduler::~SyncScheduler()
{
    if (m_worker != nullptr)
        m_worker->wait();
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
    if (!ReadAccount(m_files).calendar.isEmpty())
        syncNow();
}

void SyncScheduler::setIntervalMinutes(int minutes)
{
    m_files.write(keys::SyncInterval, std::to_string(std::max(1, minutes)));
    m_period.start(readInterval(m_files) * kMinuteMs);
}

void SyncScheduler::noteLocalChange()
{
    if (!m_afterChange.isActive() && !ReadAccount(m_files).calendar.isEmpty())
        m_afterChange.start();
}

void SyncScheduler::setUp(const QString &address, const QString &user, const QString &password)
{
    if (m_worker != nullptr) {
        emit setupFinished(false, QStringLiteral("同步失败：一轮同步正在进行，请稍后再试"));
        return;
    }
    const ConfigFiles files = m_files;
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    auto setup = std::make_shared<SetupResult>();
    runInWorker([files, url, user, password, setup] { *setup = SetUpAccount(files, url, user, password); },
        [this, user, password, setup] {
            if (setup->done && !password.isEmpty())
                m_secrets.write(setup->calendar.toString(), user, password);
            emit setupFinished(setup->done, QString::fromStdString(setup->line));
            if (setup->done)
                syncNow();
        });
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

void SyncScheduler::runRound()
{
    const SyncAccount account = ReadAccount(m_files);
    const QString password = account.user.isEmpty()
        ? QString()
        : m_secrets.read(account.calendar.toString(), account.user).value_or(QString());
    const ConfigFiles files = m_files;
    const std::filesystem::path databaseFile = m_databaseFile;
    const DateTime now = m_clock.now();
    auto result = std::make_shared<RoundResult>();
    emit roundStarted();
    runInWorker([files, databaseFile, password, now, result] { *result = SyncFolder(files, databaseFile, password, now); },
        [this, result] { onRoundDone(result->done, QString::fromStdString(result->line)); });
}

void SyncScheduler::runInWorker(std::function<void()> work, std::function<void()> then)
{
    m_worker = QThread::create(std::move(work));
    connect(m_worker, &QThread::finished, this, [this, then = std::move(then)] {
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
