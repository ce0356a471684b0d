/*
 * Sends one WebDAV request at a time through a QNetworkAccessManager and blocks on a local
 * QEventLoop until the reply finishes, a timer aborts it, or the stop flag given to abortWhen is
 * seen set. The body is read into one buffer sized once from Content-Length, or from the size
 * limit when there is none, and the reply is aborted as soon as the body would pass that buffer.
 * After the loop, the flags set by the timers and the reader become CalDavError kinds in a fixed
 * order before the HTTP status is read. FailStatus turns a status the caller did not expect into a
 * kind and a message.
 */
#include "caldav/DavConnection.h"

#include <algorithm>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "caldav/CalDavError.h"

namespace tockly::caldav {

namespace {

// How often a request under way looks whether the program is ending.
constexpr int kStopCheckMs = 50;
// How much of an answer Qt may hold before we read it.
constexpr qint64 kReadAhead = 256 * 1024;

std::string describe(const QByteArray &method, const QUrl &url)
{
    // RemoveUserInfo keeps any credentials written into the URL out of every error message.
    return (QString::fromLatin1(method) + u' ' + url.toDisplayString(QUrl::RemoveUserInfo)).toStdString();
}

}  // namespace

QByteArray DavResponse::header(const QByteArray &name) const
{
    // Names match case-insensitively and the first match wins; a header that is absent gives an
    // empty array.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

DavConnection::DavConnection(QString user, QString password, DavLimits limits)
    : m_user(std::move(user))
    , m_password(std::move(password))
    , m_limits(limits)
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    // With a manual policy a 3xx comes back as a DavResponse, and its Location is for the caller
    // to act on.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DavConnection::~DavConnection() = default;

DavResponse DavConnection::send(const QByteArray &method, const QUrl &url, const DavHeaders &headers,
    const QByteArray &body)
{
    QNetworkRequest request(url);
    // Qt's own transfer timeout ends in TimeoutError, which is reported below as Timeout, the same
    // as the whole-request timer.
    request.setTransferTimeout(static_cast<int>(m_limits.timeout.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Credentials go out before any challenge, on every request, once a user name is set.
    if (!m_user.isEmpty()) {
        const QByteArray pair = (m_user + u':' + m_password).toUtf8();
        request.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // XML is the default content type for a body; a Content-Type the caller passed is kept.
    if (!body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");

    const std::string what = describe(method, url);
    const auto stopping = [this] { return m_stop != nullptr && m_stop->load(); };
    // Both checks come before sending, so once stop is set or the round's deadline has passed, no
    // request reaches the network.
    if (stopping())
        throw CalDavError(FailureKind::Stopped, what + "：程序退出，同步中断");
    const auto now = std::chrono::steady_clock::now();
    if (now >= m_deadline)
        throw CalDavError(FailureKind::Timeout, what + "：本轮同步已到时限，其余下次完成");
    // The request's own limit, or less when the round's deadline comes first.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - now);
    // Decides which Timeout message a fired timer gets: with a 30 s limit and 12 s left in the
    // round, the timer runs 12 s and its firing means the round ended, not that the server was
    // slow.
    const bool roundEnds = left < m_limits.timeout;
    QNetworkReply *reply = m_network->sendCustomRequest(request, method, body);
    // On every exit, including the throws below, the reply goes to deleteLater instead of being
    // deleted in place.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) {
        r->deleteLater();
    });
    // Qt reads no further ahead than this, so that what waits for us stays small.
    reply->setReadBufferSize(kReadAhead);
    // Counted once sent, whether or not the request then succeeds.
    ++m_requestsSent;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QTimer stopCheck;
    stopCheck.setInterval(kStopCheckMs);
    bool timedOut = false;
    bool stopped = false;
    bool tooLarge = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // The stop flag is an atomic that sends no signal, so it is polled every 50 ms while the loop
    // runs.
    QObject::connect(&stopCheck, &QTimer::timeout, &loop, [&] {
        if (stopping()) {
            stopped = true;
            reply->abort();
        }
    });
    // Read as it arrives, and never past the limit: an answer too large is
    // cut off at the limit, holding no more than that. The buffer is set
    // aside once, at its size: growing by copies would hold the old and the
    // new buffer at once, and what is never written takes no memory.
    QByteArray received;
    qint64 used = 0;
    const auto take = [&] {
        if (tooLarge)
            return;
        // The first call sizes the buffer: a declared length over the limit aborts before any
        // read, and no Content-Length sets aside the whole limit, e.g. 64 MiB. A negative declared
        // length gives an empty buffer.
        if (received.isNull()) {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            const qint64 declared = length.isValid() ? length.toLongLong() : m_limits.maxBodyBytes;
            if (declared > m_limits.maxBodyBytes) {
                tooLarge = true;
                reply->abort();
                return;
            }
            received = QByteArray(std::max<qint64>(declared, 0), Qt::Uninitialized);
        }
        const qint64 available = reply->bytesAvailable();
        if (available <= 0)
            return;
        // More bytes than were set aside aborts the reply: declared 1000, 900 read and 200 more
        // available sets tooLarge.
        if (used + available > received.size()) {
            tooLarge = true;
            reply->abort();
            return;
        }
        // A failed read returns -1 and adds nothing.
        used += std::max<qint64>(reply->read(received.data() + used, available), 0);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(std::min(m_limits.timeout, left));
    if (m_stop != nullptr)
        stopCheck.start();
    // A reply that finished before the connections were made would never emit finished to quit the
    // loop, so exec is skipped then.
    if (!reply->isFinished())
        loop.exec();
    // Reads what arrived after the last readyRead.
    take();

    // Stop and size are checked before the reply's error, because the abort they caused leaves
    // OperationCanceledError, which would otherwise be reported as a Timeout.
    if (stopped)
        throw CalDavError(FailureKind::Stopped, what + "：程序退出，同步中断");
    if (tooLarge)
        throw CalDavError(FailureKind::TooLarge,
            what + "：服务器的回答超过 " + std::to_string(m_limits.maxBodyBytes / 1024 / 1024) + " MB");
    const QNetworkReply::NetworkError error = reply->error();
    if (timedOut && roundEnds)
        throw CalDavError(FailureKind::Timeout, what + "：本轮同步已到时限，其余下次完成");
    if (timedOut || error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        throw CalDavError(FailureKind::Timeout,
            what + "：服务器在 " + std::to_string(m_limits.timeout.count() / 1000) + " 秒内没有回答");
    if (error == QNetworkReply::SslHandshakeFailedError)
        throw CalDavError(FailureKind::Tls, what + "：TLS 连接失败（" + reply->errorString().toStdString() + "）");

    DavResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP answer arrived at all.
    if (response.status == 0)
        throw CalDavError(FailureKind::Network, what + "：无法连接服务器（" + reply->errorString().toStdString() + "）");
    // A body much smaller than was set aside for it gives the rest back.
    response.body = used + kReadAhead < received.size() ? QByteArray(received.constData(), used) : received.left(used);
    response.url = url;
    for (const auto &pair : reply->rawHeaderPairs())
        response.headers.emplace_back(pair.first, pair.second);
    // Only 401 throws here; every other status is returned for the caller to judge.
    if (response.status == 401)
        FailStatus(method, url, response.status);
    return response;
}

void FailStatus(const QByteArray &method, const QUrl &url, int status)
{
    struct StatusFailure {
        int low;
        int high;
        FailureKind kind;
        const char *text;
    };
    static constexpr StatusFailure kFailures[] = {
        {401, 401, FailureKind::Unauthorized, "服务器不接受用户名或密码"},
        {403, 403, FailureKind::Forbidden, "服务器拒绝访问"},
        {404, 404, FailureKind::NotFound, "服务器上没有这个地址"},
        {410, 410, FailureKind::NotFound, "服务器上没有这个地址"},
        {412, 412, FailureKind::PreconditionFailed, "服务器上的内容已被别处改过"},
        {500, 599, FailureKind::Server, "服务器出错"},
    };
    const std::string what = describe(method, url);
    // Rows are tried in order; a status in none of them, such as 400 or 409, still throws, as
    // Server with the message for an unexpected answer.
    for (const StatusFailure &failure : kFailures) {
        if (status >= failure.low && status <= failure.high)
            throw CalDavError(failure.kind, what + "：" + failure.text + "（HTTP " + std::to_string(status) + "）");
    }
    throw CalDavError(FailureKind::Server, what + "：意外的回答（HTTP " + std::to_string(status) + "）");
}

}  // namespace tockly::caldav
