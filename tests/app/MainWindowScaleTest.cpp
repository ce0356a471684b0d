// At twice the scale on a 1366 x 768 screen (683 x 384 pixels for the
// program; the test runs so, see CMakeLists.txt) the main window and its
// status bar fit the screen, and the note comes onto it.

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>

#include "MainWindowRig.h"
#include "note/DesktopNote.h"

using namespace tockly;
using namespace tockly::test;

class MainWindowScaleTest final : public QObject {
    Q_OBJECT

private slots:
    void theWindowAndTheNoteFitTheScreen()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->geometry().size(), QSize(683, 384));
        const QRect available = screen->availableGeometry();
        MainWindowRig rig;
        rig.makeDatabase();
        MainWindow &form = rig.start();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(available.contains(form.frameGeometry()));
        // With room for the window manager's title bar.
        QVERIFY(form.frameGeometry().height() + 30 <= available.height());
        const auto *status = form.findChild<QStatusBar *>(QStringLiteral("sStatusBar1"));
        QVERIFY(status->isVisible());
        QVERIFY(form.rect().contains(status->geometry()));
        // The pages stay whole above it.
        QVERIFY(status->geometry().top() >= Pages(form)->geometry().bottom());

        // The note's first place, 750 pixels from the left, lies off this screen.
        DesktopNote &note = rig.application->note();
        QTRY_VERIFY(note.isVisible());
        const QRect place = note.frameGeometry();
        QVERIFY2(available.contains(place), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
    }
};

QTEST_MAIN(MainWindowScaleTest)
#include "MainWindowScaleTest.moc"
