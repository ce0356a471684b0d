#include "caldav/DavConnection.h"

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

std::string describe(const QByteArray &method, const QUrl &url)
{
    return (QString::fromLatin1(method) + u' ' + url.toDisplayString(QUrl::RemoveUserInfo)).toStdString();
}

}  // namespace

QByteArray DavResponse::header(const QByteArray &name) const
{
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
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DavConnection::~DavConnection() = default;

DavResponse DavConnection::send(const QByteArray &method, const QUrl &url, const DavHeaders &headers,
    const QByteArray &body)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(m_limits.timeout.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!m_user.isEmpty()) {
        const QByteArray pair = (m_user + u':' + m_password).toUtf8();
        request.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    if (!body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");

    const std::string what = describe(method, url);
    const auto stopping = [this] { return m_stop != nullptr && m_stop->load(); };
    if (stopping())
        throw CalDavError(FailureKind::Stopped, what + "：程序退出，同步中断");
    QNetworkReply *reply = m_network->sendCustomRequest(request, method, body);
    ++m_requestsSent;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QTimer stopCheck;
    stopCheck.setInterval(kStopCheckMs);
    bool timedOut = false;
    bool stopped = false;
    bool tooLarge = false;
    QByteArray received;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(&stopCheck, &QTimer::timeout, &loop, [&] {
        if (stopping()) {
            stopped = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        received += reply->readAll();
        if (received.size() > m_limits.maxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(m_limits.timeout);
    if (m_stop != nullptr)
        stopCheck.start();
    loop.exec();
    received += reply->readAll();
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) {
        r->deleteLater();
    });

    if (stopped)
        throw CalDavError(FailureKind::Stopped, what + "：程序退出，同步中断");
    if (tooLarge || received.size() > m_limits.maxBodyBytes)
        throw CalDavError(FailureKind::TooLarge,
            what + "：服务器的回答超过 " + std::to_string(m_limits.maxBodyBytes / 1024 / 1024) + " MB");
    const QNetworkReply::NetworkError error = reply->error();
    if (timedOut || error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        throw CalDavError(FailureKind::Timeout,
            what + "：服务器在 " + std::to_string(m_limits.timeout.count() / 1000) + " 秒内没有回答");
    if (error == QNetworkReply::SslHandshakeFailedError)
        throw CalDavError(FailureKind::Tls, what + "：TLS 连接失败（" + reply->errorString().toStdString() + "）");

    DavResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (response.status == 0)
        throw CalDavError(FailureKind::Network, what + "：无法连接服务器（" + reply->errorString().toStdString() + "）");
    response.body = std::move(received);
    response.url = url;
    for (const auto &pair : reply->rawHeaderPairs())
        response.headers.emplace_back(pair.first, pair.second);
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
    for (const StatusFailure &failure : kFailures) {
        if (status >= failure.low && status <= failure.high)
            throw CalDavError(failure.kind, what + "：" + failure.text + "（HTTP " + std::to_string(status) + "）");
    }
    throw CalDavError(FailureKind::Server, what + "：意外的回答（HTTP " + std::to_string(status) + "）");
}

}  // namespace tockly::caldav
