#include <QDesktopServices>
#include <QtTest>

#include "platform/ShellOpener.h"
#include "platform/UserEnvironment.h"
#include "support/ScopedEnvironment.h"
#include "support/TempProgramFolder.h"

namespace {

// Receives what Qt's own opener would be asked to open, instead of the desktop.
class OpenedUrls final : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

void MakeExecutable(const tockly::test::TempProgramFolder &folder, const std::string &name, const std::string &text)
{
    folder.writeFile(name, text);
    std::filesystem::permissions(folder / name, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
}

// A script that leaves its arguments and environment in OUTPUT once it is done;
// it finds its tools whatever PATH it was given.
std::string Recorder(const std::string &output)
{
    return "#!/bin/sh\nPATH=/usr/bin:/bin\n{ echo \"$@\"; env; } > \"" + output + ".tmp\" && mv \"" + output + ".tmp\" \"" + output
           + "\"\n";
}

QString PathText(const std::filesystem::path &path)
{
    return QString::fromStdString(path.string());
}

}  // namespace

class ShellOpenerTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // What the program sets for itself at start, over what the user gave.
        qputenv("QT_QUICK_BACKEND", "rhi-of-the-user");
        qunsetenv("QT_XCB_GL_INTEGRATION");
        platform::SetOwnVariable("QT_QUICK_BACKEND", "software");
        platform::SetOwnVariable("QT_XCB_GL_INTEGRATION", "none");
    }

    // A program of the user's runs in the user's environment, not in the one
    // this program made for its own windows.
    void startsAnExecutableInTheUsersEnvironment()
    {
        tockly::test::TempProgramFolder folder;
        const std::string output = (folder / "ran").string();
        MakeExecutable(folder, "run.sh", Recorder(output));
        OpenedUrls desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        platform::ShellOpener{}.Open((folder / "run.sh").string(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(PathText(output)), 10000);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QVERIFY(desktop.urls.isEmpty());
        const QString seen = QString::fromStdString(folder.readFile("ran"));
        QVERIFY(seen.contains(QStringLiteral("\nQT_QUICK_BACKEND=rhi-of-the-user\n")));
        QVERIFY(!seen.contains(QStringLiteral("QT_XCB_GL_INTEGRATION")));
        QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), QByteArray("none"));
    }

    void opensADocumentWithTheDesktopsOpener_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("document") << QStringLiteral("note 1.txt");
        QTest::newRow("script without execute bit") << QStringLiteral("run.sh");
        QTest::newRow("missing file") << QStringLiteral("gone.doc");
    }

    void opensADocumentWithTheDesktopsOpener()
    {
        QFETCH(QString, name);
        tockly::test::TempProgramFolder folder;
        if (!name.startsWith(QStringLiteral("gone")))
            folder.writeFile(name.toStdString(), "#!/bin/sh\necho ran > ran\n");
        const std::string output = (folder / "opened").string();
        MakeExecutable(folder, "bin/xdg-open", Recorder(output));
        const std::filesystem::path path = folder / name.toStdString();
        {
            // PATH finds only the stand-in opener.
            tockly::test::ScopedEnvironment openerOnly{"PATH", (folder / "bin").string()};
            platform::ShellOpener{}.Open(path.string(), 1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(PathText(output)), 10000);
        const QString seen = QString::fromStdString(folder.readFile("opened"));
        QCOMPARE(seen.section(QLatin1Char('\n'), 0, 0),
            QUrl::fromLocalFile(PathText(path)).toString(QUrl::FullyEncoded));
        QVERIFY(!seen.contains(QStringLiteral("QT_XCB_GL_INTEGRATION")));
        QVERIFY(!QFile::exists(PathText(folder / "ran")));
    }

    // Without the desktop's opener, Qt's own is asked.
    void opensADocumentThroughQtWithoutAnOpener()
    {
        tockly::test::TempProgramFolder folder;
        folder.writeFile("note.txt", "text");
        OpenedUrls desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        {
            tockly::test::ScopedEnvironment nothing{"PATH", (folder / "no-such-folder").string()};
            platform::ShellOpener{}.Open((folder / "note.txt").string(), 1);
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(PathText(folder / "note.txt"))});
    }
};

QTEST_MAIN(ShellOpenerTest)
#include "ShellOpenerTest.moc"
