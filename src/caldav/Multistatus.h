#pragma once

// A WebDAV multistatus answer (RFC 4918) read into plain values: each
// response's href and status, and the properties its 200 propstat carries.
// Property and element names are written "{namespace}local".

#include <map>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tockly::caldav {

inline const QString kDav = QStringLiteral("{DAV:}");
inline const QString kCalDav = QStringLiteral("{urn:ietf:params:xml:ns:caldav}");
inline const QString kCalendarServer = QStringLiteral("{http://calendarserver.org/ns/}");

// Properties other than an item's text are short: names, ETags, tokens.
inline constexpr qsizetype kLongestPropertyText = 64 * 1024;

struct DavProperty {
    QString text;                // the property's own text, trimmed
    QStringList elements;        // the names of every element inside it
    QStringList hrefs;           // the text of every DAV:href inside it
    QStringList componentNames;  // the name attribute of every CALDAV:comp inside it
    bool tooLong{false};         // its text was past the reader's bound and is left empty
};

struct DavResource {
    QString href;
    int status{200};  // the response's own status when it has one (a removed item is 404)
    std::map<QString, DavProperty> properties;

    const DavProperty *property(const QString &name) const;
    QString text(const QString &name) const;
};

struct Multistatus {
    std::vector<DavResource> responses;
    QString syncToken;  // sync-collection's new token
};

// Throws CalDavError (Protocol) naming `source` for text that is not a
// multistatus. A property's text longer than `longestText` bytes is not
// kept (DavProperty::tooLong).
Multistatus ReadMultistatus(const QByteArray &xml, const QString &source, qsizetype longestText = kLongestPropertyText);

}  // namespace tockly::caldav
