/*
 * Speaks CalDAV through the client's connection: it finds the user's event calendars from a
 * starting address, makes new calendars, reads a calendar's change markers, lists or fetches its
 * items, and writes or deletes single items with etag preconditions. Every redirect, principal,
 * home and item href the server supplies passes through pointedTo before a request goes to it, so
 * requests stay on the starting server and never drop from https to http. Hrefs in answers that
 * are not direct members of the calendar are counted in m_ignored and left out. discover() clears
 * m_home first and sets it to the calendar home it listed. A status other than the one expected
 * goes to FailStatus.
 */
#include "caldav/CalDavClient.h"

#include <algorithm>

#include <QSet>
#include <QUuid>

#include "caldav/CalDavError.h"
#include "caldav/Multistatus.h"

namespace tockly::caldav {

namespace {

// Caps the redirect hops in discover() and findWellKnown(). If the answer after five hops is still
// a redirect, it is not 207: discover() then falls back to the well-known lookup, and
// findWellKnown() fails on it.
constexpr int kMaxRedirects = 5;
// Hrefs sent per calendar-multiget REPORT in fetch(). For example, 450 hrefs go out as batches of
// 200, 200 and 50.
constexpr qsizetype kMultigetBatch = 200;

const QByteArray kXmlHead = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");

QByteArray propfindBody(const QByteArray &properties)
{
    // The d, c and cs prefixes are declared here, so the property lists that callers pass in can
    // use any of the three.
    return kXmlHead
        + "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" "
          "xmlns:cs=\"http://calendarserver.org/ns/\"><d:prop>"
        + properties + "</d:prop></d:propfind>";
}

QByteArray escaped(const QString &text)
{
    // HTML escaping covers &, <, > and quotes, which is what XML text content needs; the result is
    // UTF-8 for the request body.
    return text.toHtmlEscaped().toUtf8();
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

QString source(const QByteArray &method, const QUrl &url)
{
    return QString::fromLatin1(method) + u' ' + url.toDisplayString(QUrl::RemoveUserInfo);
}

int portOf(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

// The path of an href, as the server's paths are compared: decoded, no host.
QString pathOf(const QUrl &base, const QString &href)
{
    return base.resolved(QUrl(href)).path(QUrl::FullyDecoded);
}

bool sameCollection(const QUrl &calendar, const QString &href)
{
    // Trailing slashes are stripped on both sides, so "/cal" and "/cal/" name the same collection.
    // Answers list the collection's own entry, and callers skip it with this check.
    const auto trimmed = [](QString path) {
        while (path.endsWith(u'/'))
            path.chop(1);
        return path;
    };
    return trimmed(pathOf(calendar, href)) == trimmed(calendar.path(QUrl::FullyDecoded));
}

// The href names an item of the collection itself: on its server, right
// inside its path. Anything else in an answer (another collection, a path
// elsewhere on the server) is no item of ours: our writes never go there.
bool isMember(const QUrl &calendar, const QString &href)
{
    const QUrl resolved = calendar.resolved(QUrl(href));
    // Host compared case-insensitively, port with its scheme default, scheme exactly.
    if (resolved.host().compare(calendar.host(), Qt::CaseInsensitive) != 0 || portOf(resolved) != portOf(calendar)
        || resolved.scheme() != calendar.scheme())
        return false;
    QString collection = calendar.path(QUrl::FullyDecoded);
    // The trailing slash makes "/cal" match only paths inside it, not a sibling such as
    // "/calendar".
    if (!collection.endsWith(u'/'))
        collection += u'/';
    const QString path = resolved.path(QUrl::FullyDecoded);
    if (!path.startsWith(collection))
        return false;
    // With collection "/cal/", the path "/cal/a.ics" leaves the name "a.ics", which is a member.
    // "/cal/sub/a.ics" contains a slash, and "/cal/" itself leaves an empty name, so neither is a
    // member.
    const QStringView name = QStringView(path).mid(collection.size());
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}

bool holdsEvents(const DavResource &resource)
{
    // An event calendar must list the CalDAV calendar element in its resourcetype; a plain
    // collection or an item is not one.
    const DavProperty *types = resource.property(kDav + QLatin1String("resourcetype"));
    if (!types || !types->elements.contains(kCalDav + QLatin1String("calendar")))
        return false;
    const DavProperty *components = resource.property(kCalDav + QLatin1String("supported-calendar-component-set"));
    // A calendar that names no component set takes every component.
    return !components || components->componentNames.contains(QStringLiteral("VEVENT"));
}

// Asked of the starting address and of each child of the home: enough to tell whether a resource
// is an event calendar and, if not, where the principal or home lies.
const QByteArray kCollectionProperties = "<d:resourcetype/><d:displayname/><c:supported-calendar-component-set/>"
                                         "<d:current-user-principal/><c:calendar-home-set/>";

// The same server: host and port, or the same host's default HTTPS port
// for its default HTTP one (an upgrade to TLS).
bool sameServer(const QUrl &from, const QUrl &to)
{
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0)
        return false;
    const bool upgrade = from.scheme() == QLatin1String("http") && to.scheme() == QLatin1String("https")
        && portOf(from) == 80 && portOf(to) == 443;
    return portOf(from) == portOf(to) || upgrade;
}

// Where a server points us (a redirect, a principal, a calendar home): only
// to http or https on the same server, and never from https down to http,
// since our credentials go along.
QUrl pointedTo(const QUrl &from, const QString &reference)
{
    const QUrl to = from.resolved(QUrl(reference));
    const bool web = to.scheme() == QLatin1String("https") || to.scheme() == QLatin1String("http");
    // Also refuses a reference that resolves to no host or to a scheme other than http or https.
    // It throws before any request goes to the new URL.
    if (!web || to.host().isEmpty() || (from.scheme() == QLatin1String("https") && to.scheme() != from.scheme())
        || !sameServer(from, to))
        throw CalDavError(FailureKind::Protocol,
            (from.toDisplayString(QUrl::RemoveUserInfo) + QString::fromUtf8("：服务器指向不可信的地址 ")
                + to.toDisplayString(QUrl::RemoveUserInfo))
                .toStdString());
    return to;
}

}  // namespace

QUrl ItemUrl(const QUrl &calendar, const QString &href)
{
    // An href from the server's answers: our writes never go to another server.
    return pointedTo(calendar, href);
}

DavResponse CalDavClient::propfind(const QUrl &url, int depth, const QByteArray &properties)
{
    // Depth 0 asks about the resource alone; depth 1 also asks about its direct children.
    return m_connection.send("PROPFIND", url, {{"Depth", QByteArray::number(depth)}}, propfindBody(properties));
}

std::vector<CalendarCollection> CalDavClient::discover(const QUrl &address)
{
    // Cleared first, so a discovery that throws leaves no home from an earlier one.
    m_home.clear();
    QUrl url = address;
    DavResponse response = propfind(url, 0, kCollectionProperties);
    for (int hop = 0; isRedirect(response.status) && hop < kMaxRedirects; ++hop) {
        // Each Location is resolved against the URL that redirected, so relative locations work
        // across hops.
        url = pointedTo(url, QString::fromUtf8(response.header("Location")));
        response = propfind(url, 0, kCollectionProperties);
    }
    QUrl principal;
    QUrl home;
    // Any other final status is not yet an error here: with no home and no principal found,
    // discovery moves on to the well-known lookup.
    if (response.status == 207) {
        const Multistatus answer = ReadMultistatus(response.body, source("PROPFIND", url));
        if (!answer.responses.empty()) {
            const DavResource &self = answer.responses.front();
            // The address itself is an event calendar: it is the single result, and m_home stays
            // empty.
            if (holdsEvents(self))
                return {{url, self.text(kDav + QLatin1String("displayname"))}};
            if (const DavProperty *homes = self.property(kCalDav + QLatin1String("calendar-home-set")); homes && !homes->hrefs.empty())
                home = pointedTo(url, homes->hrefs.front());
            if (const DavProperty *user = self.property(kDav + QLatin1String("current-user-principal")); user && !user->hrefs.empty())
                principal = pointedTo(url, user->hrefs.front());
        }
    }
    // Only an address that yields neither a home nor a principal triggers the well-known lookup.
    // That lookup starts from the original address, not from the redirected URL.
    if (home.isEmpty() && principal.isEmpty())
        principal = findWellKnown(address);
    // A home named directly skips the principal lookup.
    if (home.isEmpty())
        home = homeOf(principal);
    m_home = home;
    return calendarsIn(home);
}

QUrl CalDavClient::makeCalendar(const QUrl &home, const QString &displayName)
{
    QUrl url = home;
    // Without a trailing slash, a home such as "/dav/user" would resolve the new name beside
    // "user" instead of inside it.
    if (!url.path().endsWith(u'/'))
        url.setPath(url.path() + u'/');
    // A fresh UUID as the segment name keeps the new collection from landing on an existing one.
    // The returned URL ends in a slash.
    url = url.resolved(QUrl(QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/'));
    const QByteArray body = kXmlHead
        + "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop>"
          "<d:displayname>" + escaped(displayName) + "</d:displayname>"
          "<c:supported-calendar-component-set><c:comp name=\"VEVENT\"/></c:supported-calendar-component-set>"
          "</d:prop></d:set></c:mkcalendar>";
    const DavResponse response = m_connection.send("MKCALENDAR", url, {}, body);
    if (!isSuccess(response.status))
        FailStatus("MKCALENDAR", url, response.status);
    return url;
}

QUrl CalDavClient::findWellKnown(const QUrl &address)
{
    // An absolute path replaces the address's path but keeps its scheme, host and port.
    QUrl url = address.resolved(QUrl(QStringLiteral("/.well-known/caldav")));
    const QByteArray properties = "<d:current-user-principal/>";
    DavResponse response = propfind(url, 0, properties);
    for (int hop = 0; isRedirect(response.status) && hop < kMaxRedirects; ++hop) {
        url = pointedTo(url, QString::fromUtf8(response.header("Location")));
        response = propfind(url, 0, properties);
    }
    if (response.status != 207)
        FailStatus("PROPFIND", url, response.status);
    const Multistatus answer = ReadMultistatus(response.body, source("PROPFIND", url));
    // The first resource in the answer that names a principal wins.
    for (const DavResource &resource : answer.responses) {
        if (const DavProperty *user = resource.property(kDav + QLatin1String("current-user-principal")); user && !user->hrefs.empty())
            return pointedTo(url, user->hrefs.front());
    }
    throw CalDavError(FailureKind::Protocol,
        (source("PROPFIND", url) + QString::fromUtf8("：服务器没有说出当前用户（current-user-principal）")).toStdString());
}

QUrl CalDavClient::homeOf(const QUrl &principal)
{
    const DavResponse response = propfind(principal, 0, "<c:calendar-home-set/>");
    if (response.status != 207)
        FailStatus("PROPFIND", principal, response.status);
    const Multistatus answer = ReadMultistatus(response.body, source("PROPFIND", principal));
    for (const DavResource &resource : answer.responses) {
        if (const DavProperty *homes = resource.property(kCalDav + QLatin1String("calendar-home-set")); homes && !homes->hrefs.empty())
            return pointedTo(principal, homes->hrefs.front());
    }
    throw CalDavError(FailureKind::Protocol,
        (source("PROPFIND", principal) + QString::fromUtf8("：服务器没有说出日历的位置（calendar-home-set）")).toStdString());
}

std::vector<CalendarCollection> CalDavClient::calendarsIn(const QUrl &home)
{
    // Depth 1 returns the home and its children. Each entry that holds events becomes a calendar,
    // and one whose href points off the server makes the whole listing throw.
    const DavResponse response = propfind(home, 1, kCollectionProperties);
    if (response.status != 207)
        FailStatus("PROPFIND", home, response.status);
    std::vector<CalendarCollection> calendars;
    for (const DavResource &resource : ReadMultistatus(response.body, source("PROPFIND", home)).responses) {
        if (holdsEvents(resource))
            calendars.push_back({pointedTo(home, resource.href), resource.text(kDav + QLatin1String("displayname"))});
    }
    return calendars;
}

DavResource CalDavClient::calendarProperties(const QUrl &calendar, const QByteArray &properties)
{
    const DavResponse response = propfind(calendar, 0, properties);
    if (response.status != 207)
        FailStatus("PROPFIND", calendar, response.status);
    Multistatus answer = ReadMultistatus(response.body, source("PROPFIND", calendar));
    // The first response is taken as the calendar's own; an empty multistatus is a protocol
    // failure.
    if (answer.responses.empty())
        throw CalDavError(FailureKind::Protocol, (source("PROPFIND", calendar) + QString::fromUtf8("：回答是空的")).toStdString());
    return std::move(answer.responses.front());
}

QString CalDavClient::ctag(const QUrl &calendar)
{
    return calendarProperties(calendar, "<cs:getctag/>").text(kCalendarServer + QLatin1String("getctag"));
}

CollectionState CalDavClient::state(const QUrl &calendar)
{
    // One PROPFIND brings back all three markers, so the caller can choose between the ctag, the
    // sync token, and whether sync-collection is offered.
    const DavResource self = calendarProperties(calendar, "<cs:getctag/><d:sync-token/><d:supported-report-set/>");
    CollectionState state;
    state.ctag = self.text(kCalendarServer + QLatin1String("getctag"));
    state.syncToken = self.text(kDav + QLatin1String("sync-token"));
    const DavProperty *reports = self.property(kDav + QLatin1String("supported-report-set"));
    state.offersSyncCollection = reports && reports->elements.contains(kDav + QLatin1String("sync-collection"));
    return state;
}

ItemChanges CalDavClient::changesSince(const QUrl &calendar, const QString &syncToken)
{
    // Sync level 1 covers direct members only. Only etags are asked for; item bodies come later
    // through fetch().
    const QByteArray body = kXmlHead + "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" + escaped(syncToken)
        + "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>";
    const DavResponse response = m_connection.send("REPORT", calendar, {{"Depth", "0"}}, body);
    if (response.status != 207) {
        // An error body that names valid-sync-token is reported as InvalidSyncToken, which keeps
        // it apart from other failures so the caller can react to an expired token.
        if (response.body.contains("valid-sync-token"))
            throw CalDavError(FailureKind::InvalidSyncToken,
                (source("REPORT", calendar) + QString::fromUtf8("：服务器不再认得上次的同步标记")).toStdString());
        FailStatus("REPORT", calendar, response.status);
    }
    const Multistatus answer = ReadMultistatus(response.body, source("REPORT", calendar));
    ItemChanges changes;
    changes.syncToken = answer.syncToken;
    for (const DavResource &resource : answer.responses) {
        // The collection's own entry is skipped and not counted as ignored.
        if (sameCollection(calendar, resource.href))
            continue;
        if (!isMember(calendar, resource.href)) {
            ++m_ignored;
            continue;
        }
        // A per-item 404 or 410 marks a deletion. Otherwise only entries with an etag count as
        // changed, and entries with neither are dropped.
        if (resource.status == 404 || resource.status == 410)
            changes.removed.append(pathOf(calendar, resource.href));
        else if (const QString etag = resource.text(kDav + QLatin1String("getetag")); !etag.isEmpty())
            changes.changed.push_back({pathOf(calendar, resource.href), etag});
    }
    return changes;
}

std::vector<ItemVersion> CalDavClient::listItems(const QUrl &calendar)
{
    // The full listing: only the URL and etag of each direct member come back.
    const DavResponse response = propfind(calendar, 1, "<d:resourcetype/><d:getetag/>");
    if (response.status != 207)
        FailStatus("PROPFIND", calendar, response.status);
    std::vector<ItemVersion> items;
    for (const DavResource &resource : ReadMultistatus(response.body, source("PROPFIND", calendar)).responses) {
        const DavProperty *types = resource.property(kDav + QLatin1String("resourcetype"));
        const bool collection = types && types->elements.contains(kDav + QLatin1String("collection"));
        const QString etag = resource.text(kDav + QLatin1String("getetag"));
        // Sub-collections, entries without an etag and the calendar itself are skipped without
        // being counted; only non-members raise m_ignored.
        if (collection || etag.isEmpty() || sameCollection(calendar, resource.href))
            continue;
        if (isMember(calendar, resource.href))
            items.push_back({pathOf(calendar, resource.href), etag});
        else
            ++m_ignored;
    }
    return items;
}

std::vector<CalendarItem> CalDavClient::fetch(const QUrl &calendar, const QStringList &hrefs)
{
    std::vector<CalendarItem> items;
    // Asked paths are stored decoded, so answer hrefs match them whatever percent-encoding the
    // server uses.
    QSet<QString> asked;
    for (const QString &href : hrefs)
        asked.insert(pathOf(calendar, href));
    const auto multiget = [&](const QStringList &batch) {
        QByteArray body = kXmlHead
            + "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
              "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
        for (const QString &href : batch)
            body += "<d:href>" + escaped(ItemUrl(calendar, href).path(QUrl::FullyEncoded)) + "</d:href>";
        body += "</c:calendar-multiget>";
        const DavResponse response = m_connection.send("REPORT", calendar, {{"Depth", "1"}}, body);
        if (response.status != 207)
            FailStatus("REPORT", calendar, response.status);
        // kLargestItem is passed as the size limit for this answer. Calendar data over that limit
        // comes back marked tooLong, and the item is kept with empty data and the flag set.
        for (const DavResource &resource : ReadMultistatus(response.body, source("REPORT", calendar), kLargestItem).responses) {
            // Only what was asked for: an answer cannot slip in items of its own.
            if (!isMember(calendar, resource.href) || !asked.contains(pathOf(calendar, resource.href))) {
                ++m_ignored;
                continue;
            }
            const DavProperty *data = resource.property(kCalDav + QLatin1String("calendar-data"));
            // A failing per-item status, a missing calendar-data property, or empty data that is
            // not oversize leaves the item out of the result without counting it.
            if (!isSuccess(resource.status) || data == nullptr || (data->text.isEmpty() && !data->tooLong))
                continue;
            items.push_back({pathOf(calendar, resource.href), resource.text(kDav + QLatin1String("getetag")),
                data->tooLong ? QByteArray() : data->text.toUtf8(), data->tooLong});
        }
    };
    // Batches are taken in order, and the items from every batch collect in one vector.
    for (qsizetype first = 0; first < hrefs.size(); first += kMultigetBatch) {
        const QStringList batch = hrefs.mid(first, kMultigetBatch);
        try {
            multiget(batch);
        } catch (const CalDavError &error) {
            if (error.kind() != FailureKind::TooLarge)
                throw;
            // One item too large for the answer's limit spoils no other: each
            // is asked for alone, and one that is still too large is marked so.
            for (const QString &href : batch) {
                try {
                    multiget({href});
                } catch (const CalDavError &alone) {
                    if (alone.kind() != FailureKind::TooLarge)
                        throw;
                    // A single item still too large is kept with an empty etag and empty data,
                    // flagged tooLong, so the caller learns it exists.
                    items.push_back({pathOf(calendar, href), QString(), QByteArray(), true});
                }
            }
        }
    }
    return items;
}

QString CalDavClient::put(const QUrl &calendar, const QString &href, const QByteArray &data,
    const std::optional<QString> &etag)
{
    const QUrl url = ItemUrl(calendar, href);
    DavHeaders headers{{"Content-Type", "text/calendar; charset=utf-8"}};
    // If-Match writes only over the version given. If-None-Match "*" creates the item only when
    // nothing exists at that href yet. Either way, a change made elsewhere is not overwritten
    // unseen.
    if (etag)
        headers.emplace_back("If-Match", etag->toUtf8());
    else
        headers.emplace_back("If-None-Match", "*");
    const DavResponse response = m_connection.send("PUT", url, headers, data);
    if (!isSuccess(response.status))
        FailStatus("PUT", url, response.status);
    // Returns the ETag header of the server's answer as text.
    return QString::fromUtf8(response.header("ETag"));
}

void CalDavClient::remove(const QUrl &calendar, const QString &href, const QString &etag)
{
    const QUrl url = ItemUrl(calendar, href);
    const DavResponse response = m_connection.send("DELETE", url, {{"If-Match", etag.toUtf8()}});
    // A 404 or 410 counts as done, since the item is already gone.
    if (!isSuccess(response.status) && response.status != 404 && response.status != 410)
        FailStatus("DELETE", url, response.status);
}

}  // namespace tockly::caldav
