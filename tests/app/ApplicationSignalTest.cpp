// The end of the session reaches the program as SIGTERM, SIGHUP or SIGINT:
// the application object then runs the end sequence, so the note's text, its
// heights (and, as it goes, its place) are saved, the last examined second is kept and the
// event loop is left.

#include <csignal>

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QtTest>

#include "MainWindowRig.h"
#include "config/ConfigFiles.h"
#include "config/IniFile.h"
#include "config/SettingKey.h"
#include "note/DesktopNote.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;

class ApplicationSignalTest final : public QObject {
    Q_OBJECT

private slots:
    void aSignalRunsTheEndSequence_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void aSignalRunsTheEndSequence()
    {
        QFETCH(int, signalNumber);
        MainWindowRig rig;
        rig.clock.set({{2011, 11, 3}, {8, 0, 0}});
        rig.makeDatabase();
        MainWindow &form = rig.start();
        form.show();
        DesktopNote &note = rig.application->note();
        note.show();
        note.textEdit->setPlainText(u"写下的\n记事"_s);
        note.move(123, 45);

        QVERIFY(::raise(signalNumber) == 0);
        QTRY_COMPARE(rig.eventLoopEnds, 1);
        QVERIFY(!form.isVisible());
        QCOMPARE(rig.folder.readFile("Config/Today.txt"), "\xD0\xB4\xCF\xC2\xB5\xC4\r\n\xBC\xC7\xCA\xC2");
        const ConfigFiles config{rig.folder.path()};
        QCOMPARE(config.ReadFontConfig("Height", "Memoh"), "186");
        QCOMPARE(config.read(keys::LastExamined), std::string("2011-11-03 07:59:59"));
        // The place is written as the note goes.
        rig.stop();
        const std::string executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
        const IniFile place{WindowPlaceFile(rig.folder.path(), executable)};
        QCOMPARE(place.read("TodayForm Position", "Left", ""), "123");
        QCOMPARE(place.read("TodayForm Position", "Top", ""), "45");
    }
};

QTEST_MAIN(ApplicationSignalTest)
#include "ApplicationSignalTest.moc"
