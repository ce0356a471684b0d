#pragma once

// The requests of a CalDAV client (RFC 4791) on one account: finding the
// calendars, listing a calendar's items (sync-collection, RFC 6578, or their
// ETags), fetching items (calendar-multiget) and writing and deleting them
// under a precondition on their ETag. Every failure throws CalDavError.

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "caldav/DavConnection.h"

namespace tockly::caldav {

struct CalendarCollection {
    QUrl url;
    QString displayName;
};

// What a calendar says of itself.
struct CollectionState {
    QString ctag;       // getctag, empty when not offered
    QString syncToken;  // sync-token, empty when sync-collection is not offered
    bool offersSyncCollection{false};
};

struct ItemVersion {
    QString href;  // the path, as the server wrote it
    QString etag;
};

struct ItemChanges {
    std::vector<ItemVersion> changed;  // new or changed since the token
    QStringList removed;               // hrefs
    QString syncToken;                 // the token for next time
};

struct CalendarItem {
    QString href;
    QString etag;
    QByteArray data;  // the iCalendar text
};

class CalDavClient final {
public:
    explicit CalDavClient(DavConnection &connection) : m_connection(connection) {}

    // The calendars that hold events, found from an address: a calendar itself
    // is used as it is; any other address (a server's root, a principal, a
    // calendar home) leads through /.well-known/caldav, the current user's
    // principal and its calendar home to the collections whose component set
    // holds VEVENT.
    std::vector<CalendarCollection> discover(const QUrl &address);

    CollectionState state(const QUrl &calendar);

    // The changes since `syncToken` (empty: every item). Throws CalDavError
    // (InvalidSyncToken) when the server no longer knows the token.
    ItemChanges changesSince(const QUrl &calendar, const QString &syncToken);

    // Every calendar item of the collection with its ETag.
    std::vector<ItemVersion> listItems(const QUrl &calendar);

    // The items of these hrefs; an href the server does not answer for is left out.
    std::vector<CalendarItem> fetch(const QUrl &calendar, const QStringList &hrefs);

    // Writes an item: with no ETag only when none exists yet (If-None-Match: *),
    // else only over that version (If-Match). Returns the new ETag, empty when
    // the server names none.
    QString put(const QUrl &calendar, const QString &href, const QByteArray &data, const std::optional<QString> &etag);

    // Deletes the item when it still has this ETag. An item already gone is no failure.
    void remove(const QUrl &calendar, const QString &href, const QString &etag);

    int requestsSent() const { return m_connection.requestsSent(); }

private:
    DavResponse propfind(const QUrl &url, int depth, const QByteArray &properties);
    std::optional<CalendarCollection> asCalendar(const QUrl &url);
    QUrl findWellKnown(const QUrl &address);
    QUrl homeOf(const QUrl &principal);
    std::vector<CalendarCollection> calendarsIn(const QUrl &home);

    DavConnection &m_connection;
};

// The item's address within the calendar's server; throws CalDavError
// (Protocol) for an href that leads to another server.
QUrl ItemUrl(const QUrl &calendar, const QString &href);

}  // namespace tockly::caldav
