// A note survives the end of the session: a program that gets SIGTERM, SIGHUP
// or SIGINT saves the note's text, its heights and its place before it goes.

#include <csignal>

#include <QProcess>
#include <QtTest>

#include "config/ConfigFiles.h"
#include "config/IniFile.h"
#include "support/TempProgramFolder.h"

using namespace tockly;
using namespace Qt::StringLiterals;

// Each row starts the same child program, waits for it to report ready, sends one termination
// signal and then reads back the files the child left in its temporary folder.
class NoteSignalTest final : public QObject {
    Q_OBJECT

private slots:
    // The rows are the POSIX signal numbers from <csignal>, so the one test body covers SIGTERM,
    // SIGHUP and SIGINT in turn.
    void signalSavesTheNote_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void signalSavesTheNote()
    {
        QFETCH(int, signalNumber);
        test::TempProgramFolder folder;
        QProcess child;
        // Only stderr is forwarded, so stdout stays readable for the "ready" line the test waits
        // for.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Arguments are the temporary folder and a two-line note text whose newline must come back
        // as CRLF in the saved file.
        child.start(QStringLiteral(NOTE_SIGNAL_CHILD),
                    {QString::fromStdString(folder.path().string()), u"写下的\n记事"_s});
        QVERIFY(child.waitForStarted());
        // The signal is sent only after the child's first full line, so it cannot land before the
        // child reports ready.
        while (!child.canReadLine())
            QVERIFY2(child.waitForReadyRead(30000), "the child never showed its note");
        QCOMPARE(child.readLine(), QByteArray("ready\n"));

        ::kill(static_cast<pid_t>(child.processId()), signalNumber);
        // QProcess reports a process killed by a signal as CrashExit, so NormalExit with code 0
        // means the child handled the signal and exited by itself.
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        // The file is compared byte for byte, CRLF included.
        QCOMPARE(folder.readFile("Config/Today.txt"), "\xD0\xB4\xCF\xC2\xB5\xC4\r\n\xBC\xC7\xCA\xC2");
        const ConfigFiles config{folder.path()};
        QCOMPARE(config.ReadFontConfig("Height", "Memoh"), "186");
        const IniFile place{folder / "Zentick.ini"};
        QCOMPARE(place.read("TodayForm Position", "Left", ""), "123");
        QCOMPARE(place.read("TodayForm Position", "Top", ""), "45");
    }
};

QTEST_GUILESS_MAIN(NoteSignalTest)
#include "NoteSignalTest.moc"
