/*
 * Lets a test set fixed answers per path, make a path hang, and read how often each path was asked
 * for. The constructor starts listening and hands every new connection to serve. serve buffers
 * each socket's bytes in m_pending until the header block ends, then counts the path. It then
 * looks the path up, in m_silent first and then in m_files. Paths must be registered before the
 * client asks, since each request is looked up when it arrives.
 */
#pragma once

// A tiny HTTP server on 127.0.0.1 for one test: GET only, each path answered
// with its file, 404 for any other, or not at all (the connection stays open
// and silent). Requests over 16 KiB are cut off; it counts the requests per path.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

namespace tockly::test {

class LocalHttpServer final {
public:
    LocalHttpServer()
    {
        // Port 0 lets the system choose a free port, which address() reports. If listening fails,
        // the test process ends through qFatal.
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen on 127.0.0.1: %s", qPrintable(m_server.errorString()));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // Takes every waiting connection on each signal, since one signal can stand for
            // several connections.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    // Registering a path again replaces its body. The path must equal the request target exactly.
    void answer(const QByteArray &path, const QByteArray &body) { m_files.insert(path, body); }
    void neverAnswer(const QByteArray &path) { m_silent.insert(path); }
    // A path never asked for gives 0.
    int requests(const QByteArray &path) const { return m_requests.value(path); }

private:
    static constexpr qsizetype kRequestLimit = 16 * 1024;

    void serve(QTcpSocket *socket)
    {
        // Using socket as the context ends both connections when the socket is deleted after it
        // disconnects.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_pending[socket] += socket->readAll();
            const QByteArray &request = m_pending[socket];
            // A request of more than 16 KiB is dropped without an answer and without being
            // counted.
            if (request.size() > kRequestLimit) {
                socket->abort();
                return;
            }
            if (!request.contains("\r\n\r\n"))
                return;
            // The path is the second space-separated word of the first line. For example, "GET
            // /ads/AutoUpdater.inf HTTP/1.1" gives "/ads/AutoUpdater.inf". A line with fewer words
            // gives an empty path.
            const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
            const QByteArray path = words.value(1);
            // The buffer is cleared before counting, so silent paths are counted too. Any bytes
            // after the blank line are discarded.
            m_pending.remove(socket);
            ++m_requests[path];
            // A silent path gets no reply and the socket stays open, so the client waits until its
            // own time limit runs out.
            if (m_silent.contains(path))
                return;
            const auto file = m_files.constFind(path);
            const bool found = file != m_files.constEnd();
            const QByteArray body = found ? *file : QByteArrayLiteral("not found");
            socket->write((found ? QByteArrayLiteral("HTTP/1.1 200 OK\r\n") : QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n"))
                          + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // The reply announces Connection: close, and the socket closes after the write.
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_files;
    QSet<QByteArray> m_silent;
    QHash<QByteArray, int> m_requests;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

}  // namespace tockly::test
