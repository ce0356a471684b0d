/*
 * Builds the addresses from values compiled in at build time. Every page address is the server
 * address with its trailing slashes removed, followed by a path.
 */
#include "web/SiteAddresses.h"

QString SiteAddresses::server()
{
    QString address = QStringLiteral(TOCKLY_WEB_SERVER);
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString SiteAddresses::home()
{
    return server() + QLatin1Char('/');
}

QString SiteAddresses::tools()
{
    return page("/tools");
}

QString SiteAddresses::page(const char *path)
{
    return server() + QString::fromUtf8(path);
}

QString SiteAddresses::feedbackPage()
{
    const QString address = QStringLiteral(TOCKLY_FEEDBACK_PAGE);
    // An empty build value falls back to the server's "/feedback".
    return address.isEmpty() ? page("/feedback") : address;
}

QString SiteAddresses::supportMail()
{
    return QStringLiteral(TOCKLY_SUPPORT_MAIL);
}

QString SiteAddresses::contactMail()
{
    return QStringLiteral(TOCKLY_CONTACT_MAIL);
}
