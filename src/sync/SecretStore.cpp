/*
 * Keeps each password under one key per user and calendar, in the desktop keychain through
 * QtKeychain or, failing that, in the session map. read looks in the session map first, write
 * drops the session copy once the keychain has stored it, and forget clears both. The first
 * time-out, or any keychain error but a missing entry, marks the store unavailable for the rest of
 * the object's life and records why; from then on only the session map is used.
 */
#include "sync/SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace tockly::sync {

namespace {

const QString kService = QStringLiteral("Tockly2011");

// Example: user "u" on calendar "c" gives the key "u@c".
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
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.start();
    deadline.start(limit);
    // A job that already signalled during start() skips the loop, which would otherwise wait out
    // the whole limit.
    if (!ended)
        loop.exec();
    return ended;
}

const QString kNoAnswer = QString::fromUtf8("密钥存储没有回答：请确认桌面的密钥环已解锁");

// What is missing and what to do, rather than the library's "Unknown error".
QString problemOf(const QKeychain::Job &job)
{
    if (job.error() == QKeychain::AccessDeniedByUser)
        return QString::fromUtf8("访问密钥存储被拒绝：请在密钥环询问时允许");
    if (job.error() == QKeychain::AccessDenied)
        return QString::fromUtf8("密钥存储拒绝访问：请解锁桌面的密钥环后再试");
    // No backend, or (without a session bus or a Secret Service on it) an
    // error the library knows no more of than "Unknown error".
    QString text = QString::fromUtf8(
        "没有找到密钥存储服务（Secret Service，如 GNOME 密钥环或 KWallet）：请安装并启动其一");
    const QString detail = job.errorString();
    // The library's detail is appended only when it says more than its generic text.
    if (job.error() == QKeychain::OtherError && !detail.isEmpty() && detail != QLatin1String("Unknown error"))
        text += QString::fromUtf8("（") + detail + QString::fromUtf8("）");
    return text;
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
        m_problem = kNoAnswer;
        return std::nullopt;
    }
    if (job.error() == QKeychain::NoError)
        return job.textData();
    // A missing entry is a valid answer, so the store stays available; any other error disables
    // it.
    if (job.error() != QKeychain::EntryNotFound) {
        m_available = false;
        m_problem = problemOf(job);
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
        const bool ended = finish(job, m_limit);
        if (ended && job.error() == QKeychain::NoError) {
            m_session.erase(name);
            return true;
        }
        m_available = false;
        m_problem = ended ? problemOf(job) : kNoAnswer;
    }
    // Reached when the keychain is unavailable or has just failed, so the password still serves
    // this session.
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
    // The outcome is not looked at; the session copy is already gone either way.
    finish(job, m_limit);
}

}  // namespace tockly::sync
