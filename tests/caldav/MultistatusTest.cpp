/*
 * Checks ReadMultistatus, which turns a WebDAV multistatus body into one record per d:response,
 * plus the sync token. Each record carries an href, a status, and only the properties whose
 * propstat succeeded. A body that is no multistatus is refused as a Protocol failure, and its
 * message carries the request label passed as the second argument. A text longer than the optional
 * third-argument bound is flagged on its property and left empty, and the rest of the answer still
 * reads.
 */
#include "caldav/Multistatus.h"

#include <gtest/gtest.h>

#include "caldav/CalDavError.h"

namespace tockly::caldav {
namespace {

TEST(Multistatus, ReadsHrefsStatusesAndOnlySuccessfulProperties)
{
    // The first response holds two propstats: the 200 one carries four properties, and the 404 one
    // carries displayname, which must not be read. The second response has a d:status of its own
    // and no propstat at all.
    const QByteArray xml = R"(<?xml version="1.0"?>
<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
 <d:response><d:href>/u/cal/</d:href>
  <d:propstat><d:prop>
    <d:resourcetype><d:collection/><c:calendar/></d:resourcetype>
    <c:supported-calendar-component-set><c:comp name="vevent"/><c:comp name="VTODO"/></c:supported-calendar-component-set>
    <d:current-user-principal><d:href>/u/</d:href></d:current-user-principal>
    <d:getetag>"abc"</d:getetag>
  </d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>
  <d:propstat><d:prop><d:displayname>hidden</d:displayname></d:prop><d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>
 </d:response>
 <d:response><d:href>/u/cal/gone.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>
 <d:sync-token>http://x/sync/7</d:sync-token>
</d:multistatus>)";
    const Multistatus answer = ReadMultistatus(xml, QStringLiteral("test"));
    // The d:sync-token element sits beside the responses, so only the two d:response elements
    // count.
    ASSERT_EQ(answer.responses.size(), 2u);
    const DavResource &calendar = answer.responses[0];
    EXPECT_EQ(calendar.href, QStringLiteral("/u/cal/"));
    // This response has no d:status outside its propstats, yet it must read as 200.
    EXPECT_EQ(calendar.status, 200);
    EXPECT_TRUE(calendar.property(kDav + QLatin1String("resourcetype"))->elements.contains(kCalDav + QLatin1String("calendar")));
    // The component names are written as "vevent" and "VTODO" and come back upper-cased, in
    // document order.
    EXPECT_EQ(calendar.property(kCalDav + QLatin1String("supported-calendar-component-set"))->componentNames,
        QStringList({QStringLiteral("VEVENT"), QStringLiteral("VTODO")}));
    EXPECT_EQ(calendar.property(kDav + QLatin1String("current-user-principal"))->hrefs, QStringList{QStringLiteral("/u/")});
    EXPECT_EQ(calendar.text(kDav + QLatin1String("getetag")), QStringLiteral("\"abc\""));
    EXPECT_EQ(calendar.property(kDav + QLatin1String("displayname")), nullptr);  // its propstat failed
    // This status comes from the response's own d:status line, with no propstat involved.
    EXPECT_EQ(answer.responses[1].status, 404);
    EXPECT_EQ(answer.syncToken, QStringLiteral("http://x/sync/7"));
}

TEST(Multistatus, RefusesWhatIsNoMultistatus)
{
    // Each body must throw CalendarError of kind Protocol. Anything returned, or any other
    // exception, fails the case.
    struct Case {
        const char *name;
        QByteArray body;
    };
    // The entity bomb would expand to 80,000 characters in the href if expanded: a is 10
    // characters, b is 100, c is 1,000, e is 10,000, and there are 8 e's. It is well-formed XML
    // with a multistatus root, and it must still be refused. A well-formed d:error root in the DAV
    // namespace is refused too, because only multistatus counts.
    const Case cases[] = {
        {"empty", ""},
        {"an HTML page", "<html><body>Login</body></html>"},
        {"another root in the DAV namespace", R"(<d:error xmlns:d="DAV:"/>)"},
        {"broken XML", R"(<d:multistatus xmlns:d="DAV:"><d:response><d:href>/a</d:multistatus>)"},
        {"an entity bomb", R"(<!DOCTYPE d [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY e "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>
<d:multistatus xmlns:d="DAV:"><d:response><d:href>&e;&e;&e;&e;&e;&e;&e;&e;</d:href></d:response></d:multistatus>)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadMultistatus(c.body, QStringLiteral("PROPFIND /x"));
            // ADD_FAILURE rather than FAIL, so the loop goes on to try the remaining bodies.
            ADD_FAILURE() << "accepted";
        } catch (const CalDavError &error) {
            EXPECT_EQ(error.kind(), FailureKind::Protocol);
            // The label given to ReadMultistatus must appear in what(), so a failure names the
            // request that met it.
            EXPECT_NE(std::string(error.what()).find("PROPFIND /x"), std::string::npos) << error.what();
        }
    }
}

// A text past the bound is never held: the property says so and stays
// empty; the rest of the answer reads as ever.
TEST(Multistatus, ATextPastItsBoundIsLeftOut)
{
    // The first response's calendar-data is 5,000 'x' characters, five times the 1,000 bound given
    // below. The second response's "short" is 5 characters, well inside it.
    const QByteArray body = R"(<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">)"
        R"(<d:response><d:href>/cal/big.ics</d:href><d:propstat><d:prop><d:getetag>"1"</d:getetag><c:calendar-data>)"
        + QByteArray(5000, 'x') + R"(</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>)"
        R"(<d:response><d:href>/cal/small.ics</d:href><d:propstat><d:prop><c:calendar-data>short</c:calendar-data>)"
        R"(</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>)";
    // The third argument is the bound on a property's text. Without it, the 5,000 characters would
    // be held.
    const Multistatus answer = ReadMultistatus(body, QStringLiteral("REPORT /cal/"), 1000);
    ASSERT_EQ(answer.responses.size(), 2u);
    const DavProperty *big = answer.responses[0].property(kCalDav + QLatin1String("calendar-data"));
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->tooLong);
    EXPECT_TRUE(big->text.isEmpty());
    // The getetag sits in the same propstat as the oversized text and still reads normally.
    EXPECT_EQ(answer.responses[0].text(kDav + QLatin1String("getetag")), QStringLiteral("\"1\""));
    const DavProperty *small = answer.responses[1].property(kCalDav + QLatin1String("calendar-data"));
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(small->tooLong);
    EXPECT_EQ(small->text, QStringLiteral("short"));
}

}  // namespace
}  // namespace tockly::caldav
