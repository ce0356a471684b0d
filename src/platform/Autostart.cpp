#include "platform/Autostart.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

// A string value of a desktop entry: backslashes and control characters escaped.
QString escapedString(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

XdgAutostart::XdgAutostart(QString program) : m_program(std::move(program))
{
}

QString XdgAutostart::EntryFile()
{
    // GenericConfigLocation is $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/VintraTockly.desktop");
}

// The program is always quoted, so blanks and reserved characters in its folder
// are safe; within the quotes ", `, $ and \ take a backslash, a literal % is
// doubled (field codes), and the string escapes of the file come last, as a
// reader undoes them first.
QString XdgAutostart::ExecValue(const QString &program)
{
    QString quoted;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return escapedString(u'"' + quoted + u'"');
}

QString XdgAutostart::EntryText(const QString &program)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tockly2011\n"
                          "Comment=桌面提醒助手\n"
                          "Exec=%1\n"
                          "Path=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(ExecValue(program), escapedString(QFileInfo(program).absolutePath()));
}

bool XdgAutostart::enable()
{
    const QString file = EntryFile();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile entry(file);
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    entry.write(EntryText(m_program).toUtf8());
    return entry.commit();
}

bool XdgAutostart::disable()
{
    QFile entry(EntryFile());
    return !entry.exists() || entry.remove();
}

}  // namespace platform
