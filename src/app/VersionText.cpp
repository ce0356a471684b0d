#include "app/VersionText.h"

#include <QStringList>

QString VersionText(const char *versionRecord)
{
    const QString none = QStringLiteral("0.0.0.0");
    if (versionRecord == nullptr)
        return none;
    // Major and minor are the upper and lower 16 bits of the version's most
    // significant 32 bits; release and build are not shown.
    const QStringList numbers = QString::fromLatin1(versionRecord).split(QLatin1Char('.'));
    bool majorRead = false;
    bool minorRead = false;
    const uint major = numbers.value(0).toUInt(&majorRead);
    const uint minor = numbers.value(1).toUInt(&minorRead);
    if (!majorRead || !minorRead || major > 0xFFFF || minor > 0xFFFF)
        return none;
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

QString InstalledVersionText()
{
    return VersionText(TOCKLY_VERSION);
}
