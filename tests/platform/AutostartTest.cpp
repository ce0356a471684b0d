// The autostart entry, always under a temporary XDG_CONFIG_HOME: its place,
// its validity, and that a session would really start the program from it,
// also from a folder with blanks, Chinese characters and shell characters.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "platform/Autostart.h"
#include "support/TempProgramFolder.h"

using namespace Qt::StringLiterals;

namespace {

// A string value of a desktop entry as a reader sees it.
QString unescapedString(const QString &value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == u's' ? u' ' : next == u'n' ? u'\n' : next == u't' ? u'\t' : next == u'r' ? u'\r' : next;
        } else {
            unescaped += value[i];
        }
    }
    return unescaped;
}

// Reads an Exec value back as a session manager does: the string escapes of
// the file first, then the quoting of the arguments, then "%%" as "%".
QStringList execArguments(const QString &value)
{
    const QString unescaped = unescapedString(value);
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool started = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted && c == u'\\' && i + 1 < unescaped.size()) {
            current += unescaped[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            started = true;
        } else if (c == u' ' && !quoted) {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else if (c == u'%' && i + 1 < unescaped.size() && unescaped[i + 1] == u'%') {
            current += u'%';
            ++i;
            started = true;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments << current;
    return arguments;
}

// The value of `key` in the entry's group, exactly as written.
QString entryValue(const QString &text, const QString &key)
{
    for (const QString &line : text.split(u'\n')) {
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return {};
}

QString readAll(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

}  // namespace

class AutostartTest final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<tockly::test::TempProgramFolder>();
        m_config = QString::fromStdString((*m_folder / "xdg-config").string());
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
    }

    void cleanup()
    {
        qunsetenv("XDG_CONFIG_HOME");
        m_folder.reset();
    }

    void entryLiesInTheAutostartFolderOfXdgConfigHome()
    {
        QCOMPARE(platform::XdgAutostart::EntryFile(), m_config + u"/autostart/VintraTockly.desktop"_s);
        // Without XDG_CONFIG_HOME: ~/.config.
        const QByteArray home = qgetenv("HOME");
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_config.toUtf8());
        const QString entry = platform::XdgAutostart::EntryFile();
        qputenv("HOME", home);
        QCOMPARE(entry, m_config + u"/.config/autostart/VintraTockly.desktop"_s);
    }

    void startsTheProgramFromItsFolder_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::newRow("plain") << u"Tockly2011"_s;
        QTest::newRow("blanks and Chinese") << u"我的 程序/Tockly 2011"_s;
        QTest::newRow("characters a shell or the entry would read") << u"a \"b\" 'c' $HOME `d` \\e 100% ;&"_s;
    }

    void startsTheProgramFromItsFolder()
    {
        QFETCH(QString, folderName);
        const QString programFolder = QString::fromStdString(m_folder->path().string()) + u'/' + folderName;
        QVERIFY(QDir().mkpath(programFolder));
        // A program that notes the folder it was started in, beside itself.
        const QString program = programFolder + u"/Zentick"_s;
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\npwd > \"$(dirname \"$0\")/started-in\"\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));

        platform::XdgAutostart autostart(program);
        QVERIFY(autostart.enable());
        const QString entry = readAll(platform::XdgAutostart::EntryFile());
        QVERIFY(entry.startsWith(u"[Desktop Entry]\n"_s));

        const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate (package desktop-file-utils) is needed");
        QProcess validate;
        validate.start(validator, {platform::XdgAutostart::EntryFile()});
        QVERIFY(validate.waitForFinished());
        QVERIFY2(validate.exitCode() == 0 && validate.readAllStandardOutput().isEmpty(),
                 qPrintable(entry));

        // Started as the session would start it: the Exec arguments in the Path folder.
        const QStringList command = execArguments(entryValue(entry, u"Exec"_s));
        QCOMPARE(command, QStringList{program});
        QProcess session;
        session.setWorkingDirectory(unescapedString(entryValue(entry, u"Path"_s)));
        session.start(command.first(), command.mid(1));
        QVERIFY(session.waitForFinished());
        QCOMPARE(readAll(programFolder + u"/started-in"_s).trimmed(), programFolder);
    }

    void disableRemovesTheEntryAndAMissingOneIsFine()
    {
        platform::XdgAutostart autostart(u"/opt/Tockly2011/Zentick"_s);
        QVERIFY(autostart.enable());
        QVERIFY(QFile::exists(platform::XdgAutostart::EntryFile()));
        QVERIFY(autostart.disable());
        QVERIFY(!QFile::exists(platform::XdgAutostart::EntryFile()));
        QVERIFY(autostart.disable());
    }

    void aFolderThatCannotBeMadeFailsQuietly()
    {
        // XDG_CONFIG_HOME names a file: no autostart folder can be made there.
        QFile blocker(m_config);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        platform::XdgAutostart autostart(u"/opt/Tockly2011/Zentick"_s);
        QVERIFY(!autostart.enable());
        QVERIFY(autostart.disable());
    }

private:
    std::unique_ptr<tockly::test::TempProgramFolder> m_folder;
    QString m_config;
};

QTEST_GUILESS_MAIN(AutostartTest)
#include "AutostartTest.moc"
