#pragma once

// One server account over HTTP(S): sends a WebDAV request and waits for its
// answer on a local event loop, so that the caller (the command line, a test,
// a sync round) reads straight through. Every request has a time limit and
// every answer a size limit; TLS errors are never ignored. A user name makes
// each request carry Basic credentials (a server that asks for none gets none).

#include <atomic>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace tockly::caldav {

struct DavResponse {
    int status{0};
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QUrl url;  // where the answer came from
    QByteArray header(const QByteArray &name) const;
};

struct DavLimits {
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};  // whole request
    qint64 maxBodyBytes{64LL * 1024 * 1024};  // an answer is cut as it arrives, once past this
    std::chrono::milliseconds round{std::chrono::minutes(10)};     // a whole sync round
};

using DavHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

class DavConnection final {
public:
    DavConnection(QString user, QString password, DavLimits limits = {});
    ~DavConnection();
    DavConnection(const DavConnection &) = delete;
    DavConnection &operator=(const DavConnection &) = delete;

    // Sends the request and returns the answer whatever its status; throws
    // CalDavError for a failure of transport, time or size, and for 401 (no
    // request can succeed without other credentials). Redirects are returned,
    // not followed.
    DavResponse send(const QByteArray &method, const QUrl &url, const DavHeaders &headers = {},
        const QByteArray &body = {});

    // Once `stop` is set, a request under way is cut off (CalDavError
    // Stopped) and no other is sent: the program's end waits for no server.
    void abortWhen(const std::atomic_bool &stop) { m_stop = &stop; }
    // Past `deadline` no request is sent and one under way is cut off
    // (CalDavError Timeout): a round of requests ends in its time.
    void finishBy(std::chrono::steady_clock::time_point deadline) { m_deadline = deadline; }

    const DavLimits &limits() const { return m_limits; }
    int requestsSent() const { return m_requestsSent; }

private:
    QString m_user;
    QString m_password;
    DavLimits m_limits;
    int m_requestsSent{0};
    const std::atomic_bool *m_stop{nullptr};
    std::chrono::steady_clock::time_point m_deadline{std::chrono::steady_clock::time_point::max()};
    std::unique_ptr<QNetworkAccessManager> m_network;
};

// The message and kind for an answer with an unexpected status.
[[noreturn]] void FailStatus(const QByteArray &method, const QUrl &url, int status);

}  // namespace tockly::caldav
