#pragma once

// The account's password in the desktop's secret store (Secret Service or
// KWallet through QtKeychain), never in a settings file, a log or a command
// line. Where there is no secret store, the password is kept in this object
// for the running session only, and `available()` says so.

#include <chrono>
#include <map>
#include <optional>

#include <QString>

namespace tockly::sync {

class SecretStore final {
public:
    explicit SecretStore(std::chrono::milliseconds limit = std::chrono::seconds(10)) : m_limit(limit) {}

    // The password of the user on the calendar; none when none was stored.
    std::optional<QString> read(const QString &calendar, const QString &user);
    // Stores it; false when it could only be kept for this session.
    bool write(const QString &calendar, const QString &user, const QString &password);
    void forget(const QString &calendar, const QString &user);

    // False once the secret store failed to answer: secrets live in this session only.
    bool available() const { return m_available; }
    // Why the secret store could not be used, empty while it could.
    const QString &problem() const { return m_problem; }

private:
    QString m_problem;
    bool m_available{true};
    std::chrono::milliseconds m_limit;
    std::map<QString, QString> m_session;
};

}  // namespace tockly::sync
