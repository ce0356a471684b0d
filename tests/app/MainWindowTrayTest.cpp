// The tray icon, the minimise and close commands with and without a tray and
// with the close-exits switch on and off, the end sequence and "退出".

#include <QMenu>
#include <QtTest>

#include "MainWindowRig.h"
#include "note/DesktopNote.h"
#include "platform/SecondTimer.h"
#include "support/MessageRecorder.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

// The title and text every hide to the tray is expected to pop up; tests compare the whole balloon
// list with a list holding only this pair, so a second balloon or other wording fails them.
const QPair<QString, QString> kBalloon{QStringLiteral("提示信息"), QStringLiteral("程序在继续运行，双击图标显示主界面")};

// Shown, painted, and what follows the first paint done: the tray icon is up.
void showOnScreen(MainWindowRig &rig)
{
    rig.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.form));
    // QTRY_VERIFY keeps the event loop turning until the icon is up, since it comes only after the
    // first paint and not during show().
    QTRY_VERIFY(rig.tray.shown);
}

}  // namespace

// Each slot builds its own MainWindowRig and reads what the rig's tray, killer and counters
// recorded, so no state carries over from one slot to the next.
class MainWindowTrayTest final : public QObject {
    Q_OBJECT

private slots:
    void showsItsTrayIconOnceTheWindowIsOnTheScreen();
    void hidingBeforeTheFirstPaintStillShowsTheIcon();
    // QtTest runs closeCommand once per row added here, and the row's name appears in any failure.
    void closeCommand_data();
    void closeCommand();
    void minimiseGoesToTheTrayWhateverTheSwitch_data();
    void minimiseGoesToTheTrayWhateverTheSwitch();
    void minimiseWithoutATrayStaysOnTheTaskbar();
    void doubleClickBringsTheWindowBack();
    void firstShowingShowsTheNoteOnce();
    void updateCheckOnlyOnTheFirstOfAMonth_data();
    void updateCheckOnlyOnTheFirstOfAMonth();
    void failedNoteSaveKeepsTheWindowOpen();
    void quitFromTheTrayMenuSkipsTheEndSequence();
};

// The icon is made after the window's first paint, which it would delay.
void MainWindowTrayTest::showsItsTrayIconOnceTheWindowIsOnTheScreen()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    // Before any showing, the icon, tool tip and menu are already set, but the icon is not yet
    // shown.
    QVERIFY(!rig.tray.shown);
    QVERIFY(rig.tray.hasIcon);
    QCOMPARE(rig.tray.toolTip, QStringLiteral("Tockly2011"));
    // The tray holds the form's own menu, the same one the quit test later searches.
    QCOMPARE(rig.tray.menu, TrayMenu(form));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(rig.tray.shown);
}

// Whatever comes first, a window hidden to the tray has its icon to come back by.
void MainWindowTrayTest::hidingBeforeTheFirstPaintStillShowsTheIcon()
{
    MainWindowRig rig;
    // Closetype=1 turns the close-exits switch off, so a close hides the window instead of ending
    // the program.
    rig.folder.writeFile("Config/MainConfig.ini", "[System]\nClosetype=1\n");
    MainWindow &form = rig.start();
    form.windowCommand(MainWindow::WindowCommand::Close);
    // The close comes before any show or paint, yet the icon is checked at once without QTRY:
    // hiding brings it up itself.
    QVERIFY(rig.tray.shown);
    QCOMPARE(rig.tray.balloons, QList({kBalloon}));
}

void MainWindowTrayTest::closeCommand_data()
{
    QTest::addColumn<QByteArray>("closetype");  // empty: no settings file
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("ends");
    // An empty closetype writes no settings file, so this row checks the default, which ends the
    // program.
    QTest::newRow("switch on, tray") << QByteArray() << true << true;
    QTest::newRow("switch on, no tray") << QByteArray("0") << false << true;
    QTest::newRow("switch off, tray") << QByteArray("1") << true << false;
    QTest::newRow("switch off by an empty value, tray") << QByteArray("Closetype=") << true << false;
    QTest::newRow("switch off, no tray") << QByteArray("1") << false << false;
}

void MainWindowTrayTest::closeCommand()
{
    QFETCH(QByteArray, closetype);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, ends);
    MainWindowRig rig;
    if (!closetype.isEmpty()) {
        // For example, "1" becomes the line "Closetype=1", while "Closetype=" is kept unchanged.
        const QByteArray line = closetype.contains('=') ? closetype : "Closetype=" + closetype;
        rig.folder.writeFile("Config/MainConfig.ini", "[System]\n" + line.toStdString() + "\n");
    }
    // Set before start(), together with the settings file.
    rig.tray.isAvailable = trayAvailable;
    MainWindow &form = rig.start();
    showOnScreen(rig);

    QVERIFY(!form.close());  // the platform's own closing never happens
    // Lets anything the close command posted run before the checks.
    QCoreApplication::processEvents();
    if (ends) {
        QVERIFY(rig.noteSaved());
        QVERIFY(!rig.tray.shown);
        // On ending, exactly one name is handed to the killer, along with the rig's own data
        // folder.
        QCOMPARE(rig.killer.names, std::vector<std::string>{"Zentick"});
        QCOMPARE(rig.killer.dataFolders, std::vector<std::filesystem::path>{rig.folder.path()});
        // The event loop is asked to end exactly once, and no balloon appears.
        QCOMPARE(rig.eventLoopEnds, 1);
        QVERIFY(rig.tray.balloons.isEmpty());
        return;
    }
    // Not ending means nothing is saved, no process is ended, the loop keeps running and the icon
    // stays up.
    QVERIFY(!rig.noteSaved());
    QVERIFY(rig.killer.names.empty());
    QCOMPARE(rig.eventLoopEnds, 0);
    QVERIFY(rig.tray.shown);
    if (trayAvailable) {
        QVERIFY(form.isHidden());
        QCOMPARE(rig.tray.balloons, QList({kBalloon}));
    } else {
        // No tray to come back by: the window stays on the taskbar, minimised.
        QVERIFY(form.isVisible());
        QVERIFY(form.isMinimized());
        QVERIFY(rig.tray.balloons.isEmpty());
    }
}

void MainWindowTrayTest::minimiseGoesToTheTrayWhateverTheSwitch_data()
{
    QTest::addColumn<QString>("closetype");
    QTest::newRow("close exits") << "0";
    QTest::newRow("close hides") << "1";
}

void MainWindowTrayTest::minimiseGoesToTheTrayWhateverTheSwitch()
{
    QFETCH(QString, closetype);
    MainWindowRig rig;
    // Both rows write the switch, and both expect the same outcome.
    rig.folder.writeFile("Config/MainConfig.ini", "[System]\nClosetype=" + closetype.toStdString() + "\n");
    rig.startTimers = true;  // hiding hands the scan over to the wake alarm
    MainWindow &form = rig.start();
    form.show();
    // The window system minimises the window; it then goes on to the tray.
    form.showMinimized();
    // QTRY: the move to the tray follows the minimise and does not happen inside showMinimized().
    QTRY_VERIFY(form.isHidden());
    QCOMPARE(rig.tray.balloons, QList({kBalloon}));
    QVERIFY(rig.tray.shown);
    QVERIFY(!rig.noteSaved());
    QCOMPARE(rig.eventLoopEnds, 0);
    // Once hidden, the scan timer is stopped and the wake alarm has a moment set instead.
    QVERIFY(!rig.engine->scanTimer->isActive());
    QVERIFY(rig.wakeAlarm.moment);
}

void MainWindowTrayTest::minimiseWithoutATrayStaysOnTheTaskbar()
{
    MainWindowRig rig;
    rig.tray.isAvailable = false;
    MainWindow &form = rig.start();
    form.show();
    form.showMinimized();
    // Gives the event loop time to hide the window if it were going to; still visible and
    // minimised afterwards means it did not.
    QTest::qWait(20);
    QVERIFY(form.isVisible());
    QVERIFY(form.isMinimized());
    QVERIFY(rig.tray.balloons.isEmpty());
}

void MainWindowTrayTest::doubleClickBringsTheWindowBack()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    form.show();
    form.showMinimized();
    QTRY_VERIFY(form.isHidden());
    // Restores the window to visible and not minimised, with the icon kept.
    rig.tray.doubleClick();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(rig.tray.shown);
}

void MainWindowTrayTest::firstShowingShowsTheNoteOnce()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    QWidget &note = rig.application->note();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The first showing brings the note up on its own.
    QTRY_VERIFY(note.isVisible());
    note.hide();
    // The command hides the window synchronously, so no QTRY is needed.
    form.windowCommand(MainWindow::WindowCommand::Minimise);
    QVERIFY(form.isHidden());
    rig.tray.doubleClick();
    QVERIFY(form.isVisible());
    // The second showing leaves the hand-hidden note alone: only the first showing shows it.
    QVERIFY(!note.isVisible());
    // "桌面悬浮" shows it whenever asked.
    emit form.noteRequested();
    QVERIFY(note.isVisible());
}

void MainWindowTrayTest::updateCheckOnlyOnTheFirstOfAMonth_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("checks");
    // Only day 1 expects a check; days 2 and 31 expect none.
    QTest::newRow("1st") << 1 << 1;
    QTest::newRow("2nd") << 2 << 0;
    QTest::newRow("31st") << 31 << 0;
}

void MainWindowTrayTest::updateCheckOnlyOnTheFirstOfAMonth()
{
    QFETCH(int, day);
    QFETCH(int, checks);
    MainWindowRig rig;
    rig.clock.set({{2011, 12, day}, {9, 0, 0}});
    MainWindow &form = rig.start();
    showOnScreen(rig);
    form.hide();
    // A second showing; on day 1 the count is still 1, so the check does not repeat for each
    // showing.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(20);
    QCOMPARE(rig.updateChecks, checks);
}

void MainWindowTrayTest::failedNoteSaveKeepsTheWindowOpen()
{
    MessageRecorder messages;
    MainWindowRig rig;
    MainWindow &form = rig.start();
    showOnScreen(rig);
    // A folder where the note's text file belongs: the text cannot be written.
    std::filesystem::create_directories(rig.folder / "Config/Today.txt/in the way");
    form.close();
    // The failed save gives exactly one message, naming the file, and the close stops there: the
    // window stays, the icon stays, nothing is ended and the loop keeps running.
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.last().contains(u"Today.txt"_s));
    QVERIFY(form.isVisible());
    QVERIFY(rig.tray.shown);
    QVERIFY(rig.killer.names.empty());
    QCOMPARE(rig.eventLoopEnds, 0);
}

void MainWindowTrayTest::quitFromTheTrayMenuSkipsTheEndSequence()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    form.show();
    // The quit action is found by object name in the form's tray menu; the null check comes before
    // trigger().
    QAction *quit = TrayMenu(form)->findChild<QAction *>(QStringLiteral("N1"));
    QVERIFY(quit != nullptr);
    quit->trigger();
    // Quitting ends the loop once but saves no note and ends no process.
    QCOMPARE(rig.eventLoopEnds, 1);
    QVERIFY(!rig.noteSaved());
    QVERIFY(rig.killer.names.empty());
}

QTEST_MAIN(MainWindowTrayTest)
#include "MainWindowTrayTest.moc"
