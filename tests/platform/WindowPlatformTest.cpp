// The window system is chosen on purpose: X11 (XWayland under a Wayland
// session) wherever an X display is reachable, unless the user chose one.

#include <QtTest>

#include "platform/WindowPlatform.h"

class WindowPlatformTest final : public QObject {
    Q_OBJECT

private slots:
    void chosenPlatform_data()
    {
        QTest::addColumn<QByteArray>("userChoice");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("Wayland session with XWayland") << QByteArray() << QByteArray(":0") << QByteArray("xcb");
        QTest::newRow("X11 session") << QByteArray() << QByteArray(":1") << QByteArray("xcb");
        QTest::newRow("Wayland without XWayland") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("the user's Wayland") << QByteArray("wayland") << QByteArray(":0") << QByteArray();
        QTest::newRow("the user's offscreen") << QByteArray("offscreen") << QByteArray() << QByteArray();
    }

    void chosenPlatform()
    {
        QFETCH(QByteArray, userChoice);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        QCOMPARE(platform::ChosenWindowPlatform(userChoice, display), chosen);
    }

    void placesAreReportedOffWayland()
    {
        // The tests run offscreen, where places are what the program set.
        QVERIFY(platform::WindowPlacesReported());
    }
};

QTEST_MAIN(WindowPlatformTest)
#include "WindowPlatformTest.moc"
