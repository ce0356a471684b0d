#include "sync/SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace tockly::sync {

namespace {

const QString kService = QStringLiteral("Tockly2011");

QString entryName(const QString &calendar, const QString &user)
{
    return user + u'@' + calendar;
}

// Runs the job to its end or the time limit; false when it did not end in time.
bool finish(QKeychain::Job &job, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool ended = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    deadline.start(limit);
    if (!ended)
        loop.exec();
    return ended;
}

}  // namespace

std::optional<QString> SecretStore::read(const QString &calendar, const QString &user)
{
    const QString name = entryName(calendar, user);
    if (const auto kept = m_session.find(name); kept != m_session.end())
        return kept->second;
    if (!m_available)
        return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(name);
    if (!finish(job, m_limit)) {
        m_available = false;
        m_problem = QStringLiteral("密钥存储没有回答");
        return std::nullopt;
    }
    if (job.error() == QKeychain::NoError)
        return job.textData();
    if (job.error() != QKeychain::EntryNotFound) {
        m_available = false;
        m_problem = job.errorString();
    }
    return std::nullopt;
}

bool SecretStore::write(const QString &calendar, const QString &user, const QString &password)
{
    const QString name = entryName(calendar, user);
    if (m_available) {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(name);
        job.setTextData(password);
        if (finish(job, m_limit) && job.error() == QKeychain::NoError) {
            m_session.erase(name);
            return true;
        }
        m_available = false;
        m_problem = job.errorString().isEmpty() ? QStringLiteral("密钥存储没有回答") : job.errorString();
    }
    m_session[name] = password;
    return false;
}

void SecretStore::forget(const QString &calendar, const QString &user)
{
    const QString name = entryName(calendar, user);
    m_session.erase(name);
    if (!m_available)
        return;
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(name);
    finish(job, m_limit);
}

}  // namespace tockly::sync
