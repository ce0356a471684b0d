/*
 * Tests the CalDAV client against a calendar server started by the test, and against a small
 * in-process socket server that gives every request one fixed status. Each test builds a
 * DavConnection from credentials and optional limits, wraps it in a CalDavClient, and checks
 * either the results (calendars found, etags, change lists) or, through failureOf, the FailureKind
 * of the thrown CalDavError. The in-process server is served by the same event loop the client
 * waits on, so the suite starts a core application once before any test runs.
 */
#include "caldav/CalDavClient.h"

#include <memory>

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "RadicaleServer.h"
#include "SilentServer.h"
#include "caldav/CalDavError.h"

namespace tockly::caldav {
namespace {

using test::RadicaleServer;

// Builds minimal iCalendar text with CRLF line ends: one event with the given UID and SUMMARY,
// plus a fixed stamp and start.
QByteArray event(const char *uid, const char *summary)
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:") + uid
        + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20270101T090000Z\r\nSUMMARY:" + summary
        + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

QUrl url(const std::string &text)
{
    return QUrl(QString::fromStdString(text));
}

// Returns the kind of the CalDavError the request throws; any other exception passes through. If
// nothing is thrown, the test is marked failed and Protocol is returned only so the caller has a
// value to compare. A test that expects Protocol still fails in that case.
FailureKind failureOf(const std::function<void()> &request)
{
    try {
        request();
    } catch (const CalDavError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "the request did not fail";
    return FailureKind::Protocol;
}

// A server on the loopback address that gives every request the same answer
// (a status and its headers), served by the event loop the request waits on.
class OneAnswerServer {
public:
    // Listening without a port takes any free one. The head goes right after "HTTP/1.1 ", so it
    // may carry extra header lines, as the redirect test does with Location.
    explicit OneAnswerServer(QByteArray head) : m_head(std::move(head))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    // Waits for the blank line that ends the headers before answering, so a
                    // request split over several reads is answered only once.
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    m_request.clear();
                    // Content-Length 0 and Connection: close give the client an empty body and a
                    // socket it cannot reuse.
                    socket->write("HTTP/1.1 " + m_head + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url(const char *path = "/cal/") const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path)));
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QByteArray m_head;
    QByteArray m_request;
    QTcpServer m_server;
};

class CalDavClientTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, before its first test.
    static void SetUpTestSuite() { test::StartCoreApplication(); }
};

TEST_F(CalDavClientTest, DiscoveryFindsTheEventCalendarsFromAnyAddress)
{
    RadicaleServer server({{"alice", "secret"}});
    const std::string events = server.makeCalendar("alice", "events");
    server.makeCalendar("alice", "todo", "VTODO");
    DavConnection connection(QStringLiteral("alice"), QStringLiteral("secret"));
    CalDavClient client(connection);
    struct Case {
        const char *name;
        std::string address;
    };
    // Each address, from the server root down to the calendar itself, must lead to the same single
    // event calendar.
    const Case cases[] = {
        {"the server's root", server.root()},
        {"a host alone", server.root().substr(0, server.root().size() - 1)},
        {"the principal", server.root() + "alice/"},
        {"the calendar itself", events},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CalendarCollection> found = client.discover(url(c.address));
        ASSERT_EQ(found.size(), 1u);  // the to-do list holds no events
        EXPECT_EQ(found[0].url.path(), QStringLiteral("/alice/events/"));
        EXPECT_EQ(found[0].displayName, QStringLiteral("events"));
    }
}

TEST_F(CalDavClientTest, AuthenticationFailuresAreTold)
{
    RadicaleServer server({{"alice", "secret"}});
    const std::string calendar = server.makeCalendar("alice", "events");
    struct Case {
        const char *name;
        const char *user;
        const char *password;
    };
    // Both a wrong password and empty credentials are reported as Unauthorized during discovery.
    const Case cases[] = {{"wrong password", "alice", "guess"}, {"no user", "", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DavConnection connection(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
        CalDavClient client(connection);
        EXPECT_EQ(failureOf([&] { client.discover(url(calendar)); }), FailureKind::Unauthorized);
    }
    // A different user is refused in the same way when listing the calendar's items.
    DavConnection other(QStringLiteral("bob"), QString());
    CalDavClient client(other);
    EXPECT_EQ(failureOf([&] { client.listItems(url(calendar)); }), FailureKind::Unauthorized);
}

TEST_F(CalDavClientTest, WritesAreConditionalOnTheVersion)
{
    RadicaleServer server;  // takes any user without a password
    const QUrl calendar = url(server.makeCalendar("alice", "events"));
    DavConnection connection(QStringLiteral("alice"), QString());
    CalDavClient client(connection);
    const QString href = QStringLiteral("a.ics");

    // With no version given, put only creates and returns the new etag; a second create of the
    // same href fails with PreconditionFailed.
    const QString first = client.put(calendar, href, event("a", "first"), std::nullopt);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(failureOf([&] { client.put(calendar, href, event("a", "again"), std::nullopt); }),
        FailureKind::PreconditionFailed);
    // Given the current etag the write succeeds with a new etag, after which the old etag fails
    // both put and remove.
    const QString second = client.put(calendar, href, event("a", "second"), first);
    EXPECT_NE(second, first);
    EXPECT_EQ(failureOf([&] { client.put(calendar, href, event("a", "stale"), first); }),
        FailureKind::PreconditionFailed);
    EXPECT_EQ(failureOf([&] { client.remove(calendar, href, first); }), FailureKind::PreconditionFailed);

    const std::vector<CalendarItem> items = client.fetch(calendar, {QStringLiteral("/alice/events/a.ics")});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].etag, second);
    EXPECT_TRUE(items[0].data.contains("SUMMARY:second"));

    client.remove(calendar, href, second);
    // Removing an item that is already gone throws nothing.
    client.remove(calendar, href, second);  // already gone
    EXPECT_TRUE(client.listItems(calendar).empty());
}

TEST_F(CalDavClientTest, ChangesSinceATokenAndTheFullListAgree)
{
    RadicaleServer server;
    const QUrl calendar = url(server.makeCalendar("alice", "events"));
    DavConnection connection(QStringLiteral("alice"), QString());
    CalDavClient client(connection);
    // An empty calendar still reports sync-collection support and a non-empty token.
    const CollectionState empty = client.state(calendar);
    EXPECT_TRUE(empty.offersSyncCollection);
    EXPECT_FALSE(empty.syncToken.isEmpty());

    const QString a = client.put(calendar, QStringLiteral("a.ics"), event("a", "a"), std::nullopt);
    const QString b = client.put(calendar, QStringLiteral("b.ics"), event("b", "b"), std::nullopt);
    // An empty token asks for every item, so both creates show as changed and nothing as removed.
    const ItemChanges all = client.changesSince(calendar, QString());
    EXPECT_EQ(all.changed.size(), 2u);
    EXPECT_TRUE(all.removed.isEmpty());
    EXPECT_EQ(client.listItems(calendar).size(), 2u);
    EXPECT_NE(client.state(calendar).ctag, empty.ctag);

    client.put(calendar, QStringLiteral("a.ics"), event("a", "changed"), a);
    client.remove(calendar, QStringLiteral("b.ics"), b);
    // From the earlier token, only a.ics shows as changed and b.ics as removed; the hrefs come
    // back as full paths.
    const ItemChanges since = client.changesSince(calendar, all.syncToken);
    ASSERT_EQ(since.changed.size(), 1u);
    EXPECT_EQ(since.changed[0].href, QStringLiteral("/alice/events/a.ics"));
    EXPECT_EQ(since.removed, QStringList{QStringLiteral("/alice/events/b.ics")});

    const ItemChanges none = client.changesSince(calendar, since.syncToken);
    EXPECT_TRUE(none.changed.empty());
    EXPECT_TRUE(none.removed.isEmpty());

    // A token the server does not know gives InvalidSyncToken, not a general failure.
    EXPECT_EQ(failureOf([&] { client.changesSince(calendar, QStringLiteral("http://radicale.org/ns/sync/bogus")); }),
        FailureKind::InvalidSyncToken);
}

TEST_F(CalDavClientTest, TransportFailuresAreToldByKind)
{
    RadicaleServer server;
    const QUrl calendar = url(server.makeCalendar("alice", "events"));

    // With the limit at 64, the state answer is refused as TooLarge.
    DavConnection small(QStringLiteral("alice"), QString(), DavLimits{std::chrono::seconds(10), 64});
    EXPECT_EQ(failureOf([&] { CalDavClient(small).state(calendar); }), FailureKind::TooLarge);

    DavConnection connection(QStringLiteral("alice"), QString(), DavLimits{std::chrono::seconds(10), 1 << 20});
    // A collection that does not exist gives NotFound.
    EXPECT_EQ(failureOf([&] { CalDavClient(connection).listItems(calendar.resolved(QUrl(QStringLiteral("/alice/none/")))); }),
        FailureKind::NotFound);
    // Once the server is stopped, the same request fails as Network.
    server.stop();
    EXPECT_EQ(failureOf([&] { CalDavClient(connection).state(calendar); }), FailureKind::Network);

    const test::SilentServer silent;
    // The silent server never answers, so the 300 ms limit ends the request as Timeout.
    DavConnection patient(QStringLiteral("alice"), QString(), DavLimits{std::chrono::milliseconds(300), 1 << 20});
    EXPECT_EQ(failureOf([&] { CalDavClient(patient).state(url(silent.url("/cal/"))); }), FailureKind::Timeout);
}

TEST_F(CalDavClientTest, FailingAnswersAreToldByKind)
{
    // Each status maps to one kind; 500 and 503 both map to Server.
    const struct {
        QByteArray head;
        FailureKind kind;
    } cases[] = {
        {"401 Unauthorized", FailureKind::Unauthorized},
        {"403 Forbidden", FailureKind::Forbidden},
        {"404 Not Found", FailureKind::NotFound},
        {"412 Precondition Failed", FailureKind::PreconditionFailed},
        {"500 Internal Server Error", FailureKind::Server},
        {"503 Service Unavailable", FailureKind::Server},
    };
    for (const auto &answer : cases) {
        SCOPED_TRACE(answer.head.toStdString());
        OneAnswerServer server(answer.head);
        DavConnection connection(QStringLiteral("alice"), QStringLiteral("s3cret"), DavLimits{std::chrono::seconds(5), 1 << 20});
        CalDavClient client(connection);
        // A read (state) and a write (put) must report the same kind for the same status.
        EXPECT_EQ(failureOf([&] { client.state(server.url()); }), answer.kind);
        EXPECT_EQ(failureOf([&] { client.put(server.url(), QStringLiteral("a.ics"), event("a", "a"), std::nullopt); }),
            answer.kind);
    }
}

// Our credentials go along with every request: a server cannot send them to
// another host or port, by a redirect or by an href.
TEST_F(CalDavClientTest, NoRequestGoesToAnotherServer)
{
    OneAnswerServer elsewhere("200 OK");
    const std::string otherPort = elsewhere.url().toString().toStdString();
    for (const std::string &target : {otherPort, "http://localhost:" + std::to_string(elsewhere.port()) + "/cal/"}) {
        SCOPED_TRACE(target);
        OneAnswerServer redirecting("301 Moved Permanently\r\nLocation: " + QByteArray::fromStdString(target));
        DavConnection connection(QStringLiteral("alice"), QStringLiteral("s3cret"), DavLimits{std::chrono::seconds(5), 1 << 20});
        // The redirect is refused as Protocol, and exactly one request went out, so it was not
        // followed.
        EXPECT_EQ(failureOf([&] { CalDavClient(connection).discover(redirecting.url("/")); }), FailureKind::Protocol);
        EXPECT_EQ(connection.requestsSent(), 1);
        // An absolute href pointing at another server is refused when the item URL is built,
        // before any request is made.
        EXPECT_EQ(failureOf([&] { ItemUrl(redirecting.url(), QString::fromStdString(target + "a.ics")); }),
            FailureKind::Protocol);
    }
    // A path-only href resolves against the calendar's own server.
    EXPECT_EQ(ItemUrl(elsewhere.url(), QStringLiteral("/cal/a.ics")), elsewhere.url("/cal/a.ics"));
}

}  // namespace
}  // namespace tockly::caldav
