#include <QDesktopServices>
#include <QtTest>

#include "platform/ShellOpener.h"
#include "support/TempProgramFolder.h"

// Receives what the desktop would be asked to open, instead of the desktop.
class OpenedUrls final : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class ShellOpenerTest final : public QObject {
    Q_OBJECT

private slots:
    void startsAnExecutable()
    {
        tockly::test::TempProgramFolder folder;
        folder.writeFile("run.sh", "#!/bin/sh\necho ran > \"$(dirname \"$0\")/ran\"\n");
        std::filesystem::permissions(folder / "run.sh", std::filesystem::perms::owner_exec,
            std::filesystem::perm_options::add);
        OpenedUrls desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        platform::ShellOpener{}.Open((folder / "run.sh").string(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString((folder / "ran").string())), 10000);
        QVERIFY(desktop.urls.isEmpty());
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    void opensADocumentThroughTheDesktop_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("document") << QStringLiteral("note 1.txt");
        QTest::newRow("script without execute bit") << QStringLiteral("run.sh");
        QTest::newRow("missing file") << QStringLiteral("gone.doc");
    }

    void opensADocumentThroughTheDesktop()
    {
        QFETCH(QString, name);
        tockly::test::TempProgramFolder folder;
        if (!name.startsWith(QStringLiteral("gone")))
            folder.writeFile(name.toStdString(), "#!/bin/sh\necho ran > ran\n");
        OpenedUrls desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        const std::filesystem::path path = folder / name.toStdString();
        platform::ShellOpener{}.Open(path.string(), 1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(path.string()))});
    }
};

QTEST_MAIN(ShellOpenerTest)
#include "ShellOpenerTest.moc"
