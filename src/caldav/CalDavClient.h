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
#include "caldav/Multistatus.h"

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

// One calendar item's text is no larger than this (one event with its alarms
// and time zones is a few KiB); a larger one is not kept.
inline constexpr qsizetype kLargestItem = 2 * 1024 * 1024;

struct CalendarItem {
    QString href;
    QString etag;
    QByteArray data;  // the iCalendar text
    bool tooLarge{false};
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
    // Where the last discover looked for calendars; empty when its address was a calendar.
    const QUrl &calendarHome() const { return m_home; }

    // Makes a calendar for events named `displayName` in the calendar home
    // (MKCALENDAR, RFC 4791) and returns its address.
    QUrl makeCalendar(const QUrl &home, const QString &displayName);

    CollectionState state(const QUrl &calendar);
    // The calendar's getctag alone (empty when not offered): the cheapest
    // question whether anything in it changed.
    QString ctag(const QUrl &calendar);

    // The changes since `syncToken` (empty: every item). Throws CalDavError
    // (InvalidSyncToken) when the server no longer knows the token.
    ItemChanges changesSince(const QUrl &calendar, const QString &syncToken);

    // Every calendar item of the collection with its ETag.
    std::vector<ItemVersion> listItems(const QUrl &calendar);

    // The items of these hrefs; an href the server does not answer for is left out.
    // An item whose text is larger than kLargestItem, or whose answer alone
    // passes the answer's limit, comes with empty data and `tooLarge` set
    // (and no ETag when the answer was cut).
    std::vector<CalendarItem> fetch(const QUrl &calendar, const QStringList &hrefs);

    // Writes an item: with no ETag only when none exists yet (If-None-Match: *),
    // else only over that version (If-Match). Returns the new ETag, empty when
    // the server names none.
    QString put(const QUrl &calendar, const QString &href, const QByteArray &data, const std::optional<QString> &etag);

    // Deletes the item when it still has this ETag. An item already gone is no failure.
    void remove(const QUrl &calendar, const QString &href, const QString &etag);

    int requestsSent() const { return m_connection.requestsSent(); }
    // The hrefs of answers that named no item of the calendar (outside its
    // path, another server, or not asked for), left out of every result.
    int hrefsIgnored() const { return m_ignored; }

private:
    DavResponse propfind(const QUrl &url, int depth, const QByteArray &properties);
    // The calendar's own answer to a Depth 0 PROPFIND of these properties.
    DavResource calendarProperties(const QUrl &calendar, const QByteArray &properties);
    std::optional<CalendarCollection> asCalendar(const QUrl &url);
    QUrl findWellKnown(const QUrl &address);
    QUrl homeOf(const QUrl &principal);
    std::vector<CalendarCollection> calendarsIn(const QUrl &home);

    DavConnection &m_connection;
    QUrl m_home;
    int m_ignored{0};
};

// The item's address within the calendar's server; throws CalDavError
// (Protocol) for an href that leads to another server.
QUrl ItemUrl(const QUrl &calendar, const QString &href);

}  // namespace tockly::caldav
