/*
 * Parses a WebDAV multistatus body into DavResource records and the top-level sync-token by
 * walking it with QXmlStreamReader. ReadMultistatus finds each response, readResponse reads its
 * href, status and propstats, readPropstat keeps a propstat's properties only when its status is
 * 2xx, and readProperty gathers a property's own text, child element names, hrefs and comp names.
 * Before parsing, every run of text longer than longestText is replaced by a marker, and
 * readProperty turns that marker into tooLong. A root other than DAV multistatus, or broken XML,
 * throws CalDavError Protocol.
 */
#include "caldav/Multistatus.h"

#include <QXmlStreamReader>

#include "caldav/CalDavError.h"

namespace tockly::caldav {

namespace {

QString qualified(const QXmlStreamReader &xml)
{
    // Writes the name as {namespace}local, so that elements are compared as kDav or kCalDav
    // followed by their local name, whatever prefix the server used.
    return u'{' + xml.namespaceUri().toString() + u'}' + xml.name().toString();
}

// "HTTP/1.1 404 Not Found" -> 404
int statusCode(const QString &line)
{
    // simplified collapses runs of spaces; a line with no second word, or one that is not a
    // number, gives 0.
    const QStringList parts = line.simplified().split(u' ');
    return parts.size() >= 2 ? parts.at(1).toInt() : 0;
}

// What stands for a text cut out before reading.
const QString kCutText = QStringLiteral("tockly-text-past-its-bound");

// The answer with every run of text longer than `longestText` bytes put
// out: the XML reader would hold such a text whole (as UTF-16, twice its
// size, and more while it grows) before a property could drop it. Markup
// has '<' or '>' every few bytes; an answer without a long run is not copied.
QByteArray withoutLongTexts(const QByteArray &body, qsizetype longestText)
{
    QByteArray out;
    qsizetype copied = 0;  // body's bytes before this are in `out`
    qsizetype runStart = 0;
    // The loop runs one past the end, so that a long run at the very end is cut as well.
    for (qsizetype at = 0; at <= body.size(); ++at) {
        if (at < body.size() && body[at] != '<' && body[at] != '>')
            continue;
        // With longestText 10 and "<a>" followed by 20 characters then "</a>", the run from 3 to
        // 23 is 20 long: bytes 0–2 are copied, then the marker, and copying resumes at the '<'.
        if (at - runStart > longestText) {
            out += body.sliced(copied, runStart - copied);
            out += kCutText.toLatin1();
            copied = at;
        }
        runStart = at + 1;
    }
    if (copied == 0)
        return body;
    out += body.sliced(copied);
    return out;
}

DavProperty readProperty(QXmlStreamReader &xml, qsizetype longestText)
{
    DavProperty property;
    // Depth 1 is inside the property element itself; the loop ends at that element's end tag.
    int depth = 1;
    QString ownText;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QString name = qualified(xml);
            property.elements.append(name);
            // Component names are upper-cased, so a lower-case name still matches VEVENT.
            if (name == kCalDav + QLatin1String("comp"))
                property.componentNames.append(xml.attributes().value(QLatin1String("name")).toString().toUpper());
            if (name == kDav + QLatin1String("href")) {
                // Reads up to and past its end element.
                property.hrefs.append(xml.readElementText().trimmed());
                // readElementText already consumed the href's end tag, so the depth it added is
                // taken back here.
                --depth;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Only text directly inside the property counts; once it passes the limit it is
            // dropped and later text is ignored. With limit 100, 60 held and 50 more, tooLong is
            // set and the text is cleared.
            if (depth == 1 && !property.tooLong) {
                property.tooLong = ownText.size() + xml.text().size() > longestText;
                if (property.tooLong)
                    ownText.clear();
                else
                    ownText += xml.text();
            }
            break;
        default:
            break;
        }
    }
    property.text = ownText.trimmed();
    if (property.text == kCutText) {
        property.tooLong = true;
        property.text.clear();
    }
    return property;
}

void readPropstat(QXmlStreamReader &xml, DavResource &resource, qsizetype longestText)
{
    std::map<QString, DavProperty> properties;
    // A propstat that names no status is taken as 200.
    int status = 200;
    while (xml.readNextStartElement()) {
        const QString name = qualified(xml);
        if (name == kDav + QLatin1String("prop")) {
            while (xml.readNextStartElement())
                properties[qualified(xml)] = readProperty(xml, longestText);
        } else if (name == kDav + QLatin1String("status")) {
            status = statusCode(xml.readElementText());
        } else {
            xml.skipCurrentElement();
        }
    }
    if (status >= 200 && status < 300)
        resource.properties.merge(properties);
}

DavResource readResponse(QXmlStreamReader &xml, qsizetype longestText)
{
    DavResource resource;
    while (xml.readNextStartElement()) {
        const QString name = qualified(xml);
        if (name == kDav + QLatin1String("href"))
            resource.href = xml.readElementText().trimmed();
        else if (name == kDav + QLatin1String("status"))
            resource.status = statusCode(xml.readElementText());
        else if (name == kDav + QLatin1String("propstat"))
            readPropstat(xml, resource, longestText);
        else
            xml.skipCurrentElement();
    }
    return resource;
}

}  // namespace

const DavProperty *DavResource::property(const QString &name) const
{
    const auto found = properties.find(name);
    return found == properties.end() ? nullptr : &found->second;
}

QString DavResource::text(const QString &name) const
{
    const DavProperty *found = property(name);
    return found ? found->text : QString();
}

Multistatus ReadMultistatus(const QByteArray &body, const QString &source, qsizetype longestText)
{
    QXmlStreamReader xml(withoutLongTexts(body, longestText));
    Multistatus result;
    // The first element must be DAV multistatus; anything else throws before any response is read.
    if (!xml.readNextStartElement() || qualified(xml) != kDav + QLatin1String("multistatus"))
        throw CalDavError(FailureKind::Protocol, (source + QString::fromUtf8("：回答不是 WebDAV multistatus")).toStdString());
    while (xml.readNextStartElement()) {
        const QString name = qualified(xml);
        if (name == kDav + QLatin1String("response"))
            result.responses.push_back(readResponse(xml, longestText));
        else if (name == kDav + QLatin1String("sync-token"))
            result.syncToken = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    // readNextStartElement stops on an XML error, so a broken body throws here instead of
    // returning the responses read so far.
    if (xml.hasError())
        throw CalDavError(FailureKind::Protocol,
            (source + QString::fromUtf8("：回答的 XML 有误（第 ") + QString::number(xml.lineNumber()) + QString::fromUtf8(" 行：") + xml.errorString()
                + QString::fromUtf8("）"))
                .toStdString());
    return result;
}

}  // namespace tockly::caldav
