/*
 * Drives the shutdown warning dialog through a notification harness and checks what each answer
 * leaves behind: the stored task status, the task grid, the reopened list, the sound player and
 * the script runner's record. WarningHarness stores a task, points the harness's script runner at
 * its id and opens the warning on it. tick then calls onCountdownStep directly, since the harness
 * context does not start the real timer. The counter begins at 61 and each step lowers it, with
 * the memo showing the seconds left. The step after the one that shows 0 ends the countdown: a
 * one-time task is expired there, while a repeating one keeps status 0 with the warning left open.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "NotifyHarness.h"
#include "notify/ShutdownWarning.h"
#include "platform/ScriptRunner.h"
#include "store/TaskRow.h"
#include "support/MessageRecorder.h"
#include "support/StoredRow.h"

using tockly::TaskRecord;
using tockly::test::NotifyHarness;
using tockly::test::Task;

namespace {

// The value the harness records in reopened when an answer changes the stored shutdown tasks;
// expiry and snooze both reopen it, while cancelling a daily task does not.
constexpr int kShutdownList = 3;

// The harness with its warning, and the shutdown sound in its program folder.
struct WarningHarness {
    NotifyHarness harness;
    // Declared after harness because it takes the harness context; members initialise in
    // declaration order, so moving it above harness would hand it an unbuilt context.
    ShutdownWarning warning{harness.context, nullptr};
    // Full path of the sound under the temporary program folder; a test may alter it before warn
    // to name a file that does not exist.
    std::string sound{(harness.editorHarness.folder / "Music/Off.wav").string()};

    WarningHarness()
    {
        // Only a file at this path is needed: aMissingSoundLeavesTheWarningSilent shows that
        // without one nothing is played.
        harness.editorHarness.folder.writeFile("Music/Off.wav", "RIFF");
    }

    std::int64_t warn(const TaskRecord &task)
    {
        const std::int64_t id = harness.add(task);
        // Tells the script runner which stored row to read when a script starts, so statusAtStart
        // shows that task's status at that moment and tests can check it was expired first.
        harness.scriptRunner.watched = id;
        TaskRecord stored = task;
        stored.id = id;
        // The warning gets the stored id, so its answers update the same row that read(id) checks
        // later.
        warning.warn(tockly::TaskFromRecord(stored), sound);
        return id;
    }
    // Stands in for the timer: each call is one second of countdown.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            warning.onCountdownStep();
    }
};

}  // namespace

class ShutdownWarningTest final : public QObject {
    Q_OBJECT

private slots:
    void showsTheShutdownAndStartsCounting()
    {
        WarningHarness w;
        w.warn(Task("关机", "下班", "1", "2011-11-03", "22:00:00"));
        ShutdownWarning &warning = w.warning;
        QVERIFY(warning.isVisible());
        QCOMPARE(warning.windowTitle(), QStringLiteral("Tockly2011提醒你"));
        QCOMPARE(warning.size(), QSize(484, 263));
        QCOMPARE(warning.windowModality(), Qt::ApplicationModal);
        QVERIFY(warning.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(warning.testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(warning.headingLabel->text(), QStringLiteral("[关机]下班"));
        QCOMPARE(warning.dueLabel->text(), QStringLiteral("阳历 2011-11-03 22:00:00"));
        QCOMPARE(warning.cancelShutdownButton->text(), QStringLiteral("取消关机"));
        QCOMPARE(warning.shutdownNowButton->text(), QStringLiteral("马上关机"));
        QCOMPARE(warning.snoozeButton->text(), QStringLiteral("延时"));
        // Left to right: "马上关机", "取消关机", "延时".
        QVERIFY(warning.shutdownNowButton->x() < warning.cancelShutdownButton->x());
        QVERIFY(warning.cancelShutdownButton->x() < warning.snoozeButton->x());
        QCOMPARE(warning.snoozeChooser->count(), 12);
        QCOMPARE(warning.snoozeChooser->currentText(), QStringLiteral("5分钟"));
        // Starts at 61 so that the first step shows 60; after five steps
        // aSecondShutdownWaitsForTheFirst sees 56.
        QCOMPARE(warning.counter(), 61);
        QVERIFY(warning.counting());
        QVERIFY(!warning.countdownTimer->isActive());  // the test steps it
        QCOMPARE(w.harness.reminderPlayer.played, QStringList{QString::fromStdString(w.sound)});
    }

    // With its timer on, as in the program: one precise step a second.
    void theRealCountdownStepsEverySecond()
    {
        NotifyHarness harness;
        // With startTimers on, warn starts the real timer; no sound path is given, and nothing
        // checked here depends on one.
        harness.context.startTimers = true;
        ShutdownWarning warning{harness.context, nullptr};
        TaskRecord task = Task("关机", "下班", "1", "2011-11-03", "22:00:00");
        task.id = 1;
        warning.warn(tockly::TaskFromRecord(task), "");
        QVERIFY(warning.countdownTimer->isActive());
        QCOMPARE(warning.countdownTimer->interval(), 1000);
        QCOMPARE(warning.countdownTimer->timerType(), Qt::PreciseTimer);
    }

    void escapeDoesNotHideTheWarning()
    {
        WarningHarness w;
        const std::int64_t id = w.warn(Task("关机", "下班", "1"));
        // Escape usually closes a dialog; here the countdown, the sound and the task's status 0
        // must all survive it.
        QTest::keyClick(&w.warning, Qt::Key_Escape);
        QVERIFY(w.warning.isVisible());
        QVERIFY(w.warning.counting());
        QVERIFY(!w.harness.reminderPlayer.stopped());
        QCOMPARE(w.harness.read(id).status, std::string("0"));
    }

    void countdownTextIsExact()
    {
        QCOMPARE(ShutdownWarning::countdownText(60),
            QStringLiteral("如果 60 秒内你没有做出选择,系统将默认选择\"立即关机\"！"));
    }

    void noAnswerExpiresAOneTimeShutdownThenStartsTheScript()
    {
        WarningHarness w;
        const std::int64_t id = w.warn(Task("关机", "下班", "1"));
        w.tick(1);
        QCOMPARE(w.warning.memoLabel->text(), ShutdownWarning::countdownText(60));
        w.tick(59);
        QCOMPARE(w.warning.memoLabel->text(), ShutdownWarning::countdownText(1));
        w.tick(1);
        QCOMPARE(w.warning.memoLabel->text(), ShutdownWarning::countdownText(0));
        QVERIFY(w.harness.scriptRunner.statusAtStart.empty());
        QVERIFY(w.warning.isVisible());

        // The 62nd step: 61 steps bring the memo from 60 down to 0, and only the one after that
        // acts.
        w.tick(1);
        // The task was expired before the script was asked to start.
        QCOMPARE(w.harness.scriptRunner.statusAtStart, std::vector<std::string>{"1"});
        QCOMPARE(w.harness.read(id).status, std::string("1"));
        QVERIFY(!w.harness.inGrid(id));
        QCOMPARE(w.harness.reopened, std::vector<int>{kShutdownList});
        QVERIFY(!w.warning.isVisible());
        QVERIFY(!w.warning.counting());
        QVERIFY(w.harness.reminderPlayer.stopped());
    }

    void theScriptOfTheProgramFolderRunsAtTheEnd()
    {
        WarningHarness w;
        tockly::test::TempProgramFolder &folder = w.harness.editorHarness.folder;
        // A harmless script in the test's own program folder.
        folder.writeFile("Config/down.bat", "echo down > down.tmp\nmv down.tmp down.marker\n");
        // A real runner for the scripts of this folder, set into the context before a second
        // warning is built; w.warning keeps the runner it was made with.
        platform::ShellScriptRunner runner{folder.path()};
        w.harness.context.scriptRunner = &runner;
        ShutdownWarning warning{w.harness.context, nullptr};
        TaskRecord task = Task("关机", "下班", "3", "2011-11-03", "22:00:00");
        const std::int64_t id = w.harness.add(task);
        task.id = id;
        warning.warn(tockly::TaskFromRecord(task), w.sound);
        // The same 62 steps that end the countdown in the no-answer test.
        for (int i = 0; i < 62; ++i)
            warning.onCountdownStep();
        // The script runs in its own process, so the marker file is polled for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString((folder / "down.marker").string())), 10000);
        // A repeating shutdown: nothing written, the warning stays with its countdown stopped.
        QCOMPARE(w.harness.read(id).status, std::string("0"));
        QVERIFY(warning.isVisible());
        QVERIFY(!warning.counting());
    }

    void cancel_data()
    {
        QTest::addColumn<QString>("xhtype");
        QTest::newRow("one-time") << QStringLiteral("1");
        QTest::newRow("daily") << QStringLiteral("3");
    }

    void cancel()
    {
        QFETCH(QString, xhtype);
        WarningHarness w;
        // Going by the row names, type 1 is one-time and type 3 daily.
        const bool oneTime = xhtype == QStringLiteral("1");
        const std::int64_t id = w.warn(Task("关机", "下班", xhtype.toStdString()));
        w.tick(5);
        w.warning.cancelShutdownButton->click();
        // Cancelling expires only a one-time task; a daily one keeps status 0 and nothing is
        // reopened, and neither kind starts the script.
        QCOMPARE(w.harness.read(id).status, std::string(oneTime ? "1" : "0"));
        QCOMPARE(w.harness.reopened, oneTime ? std::vector<int>{kShutdownList} : std::vector<int>{});
        QVERIFY(!w.warning.isVisible());
        QVERIFY(!w.warning.counting());
        QVERIFY(w.harness.reminderPlayer.stopped());
        QVERIFY(w.harness.scriptRunner.statusAtStart.empty());
    }

    void snoozeExpiresAndAddsAShutdownCopy()
    {
        WarningHarness w;
        // A fixed clock lets the new due time be traced: 22:00:00 plus the 10 minutes at index 1
        // gives 22:10:00.
        w.harness.clock().set({{2011, 11, 3}, {22, 0, 0}});
        const std::int64_t id = w.warn(Task("关机", "下班", "1", "2011-11-03", "22:00:00"));
        w.tick(3);
        w.warning.snoozeChooser->setCurrentIndex(1);  // "10分钟"
        w.warning.snoozeButton->click();

        // The original row is expired, and the only active row left is the new copy, with its own
        // id and the later time.
        QCOMPARE(w.harness.read(id).status, std::string("1"));
        const std::vector<TaskRecord> active = tockly::test::StoredRows(w.harness.table().ActiveTasks());
        QCOMPARE(active.size(), 1U);
        const TaskRecord &copy = active.front();
        QCOMPARE(copy.kind, std::string("关机"));
        QCOMPARE(copy.title, std::string("下班"));
        QCOMPARE(copy.date, std::string("2011-11-03"));
        QCOMPARE(copy.dueText, std::string("2011-11-03 22:10:00"));
        QCOMPARE(copy.time, std::string("22:10:00"));
        QCOMPARE(copy.calendar, std::string("阳历"));
        QCOMPARE(copy.repeat, std::string("1"));
        QVERIFY(w.harness.inGrid(copy.id));
        QCOMPARE(w.harness.reopened, std::vector<int>{kShutdownList});
        QVERIFY(!w.warning.isVisible());
        QVERIFY(!w.warning.counting());
        QVERIFY(w.harness.reminderPlayer.stopped());
        QVERIFY(w.harness.scriptRunner.statusAtStart.empty());

        // The delay chosen stays for the next warning, which counts from 60 again.
        w.warn(copy);
        // The same warning object is reused, so the chooser is still at index 1.
        QCOMPARE(w.warning.snoozeChooser->currentText(), QStringLiteral("10分钟"));
        w.tick(1);
        QCOMPARE(w.warning.memoLabel->text(), ShutdownWarning::countdownText(60));
    }

    void failedAnswersLeaveTheWarningOpenAndStopped_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("told");
        // Only the snooze reports the closed database; the cancel fails without a message. Either
        // way the row stays at 0 and one active task remains.
        QTest::newRow("取消关机") << 1 << QStringList();
        QTest::newRow("延时") << 3 << QStringList({QStringLiteral("无法保存延时，本提醒仍然有效：数据库连接失败!")});
    }

    void failedAnswersLeaveTheWarningOpenAndStopped()
    {
        QFETCH(int, button);
        QFETCH(QStringList, told);
        WarningHarness w;
        const std::int64_t id = w.warn(Task("关机", "下班", "1"));
        // From here every write to the store fails, so no answer can be saved.
        w.harness.closeDatabase();
        tockly::test::MessageRecorder messages;
        (button == 1 ? w.warning.cancelShutdownButton : w.warning.snoozeButton)->click();
        // The recorder was made before the click, so it catches any box the answer shows.
        QCOMPARE(messages.texts(), told);
        QVERIFY(w.warning.isVisible());
        QVERIFY(!w.warning.counting());
        QCOMPARE(w.harness.read(id).status, std::string("0"));
        QCOMPARE(w.harness.table().ActiveTasks().size(), 1U);
    }

    void shutdownNowOnARepeatingTaskStartsTheScriptAndStays()
    {
        WarningHarness w;
        const std::int64_t id = w.warn(Task("关机", "每晚", "3", "2011-11-03", "23:00:00"));
        w.warning.shutdownNowButton->click();
        // The script starts at once with the task still at 0, and nothing is written for a
        // repeating task.
        QCOMPARE(w.harness.scriptRunner.statusAtStart, std::vector<std::string>{"0"});
        QCOMPARE(w.harness.read(id).status, std::string("0"));
        QVERIFY(w.warning.isVisible());
        QVERIFY(!w.warning.counting());
        QVERIFY(w.harness.reminderPlayer.stopped());
    }

    void closeButtonSilencesButTheCountdownGoesOn()
    {
        WarningHarness w;
        const std::int64_t id = w.warn(Task("关机", "下班", "1"));
        w.tick(10);
        // Closing hides the window and stops the sound but leaves the countdown running.
        w.warning.close();
        QVERIFY(!w.warning.isVisible());
        QVERIFY(w.harness.reminderPlayer.stopped());
        QVERIFY(w.warning.counting());
        QCOMPARE(w.harness.read(id).status, std::string("0"));

        // 10 steps before the close plus 51 after make 61, so the memo is at 0 but nothing has run
        // yet.
        w.tick(51);
        QVERIFY(w.harness.scriptRunner.statusAtStart.empty());
        // Silenced for good: the sound is not started again while it counts unseen.
        QCOMPARE(w.harness.reminderPlayer.played.size(), 1);
        // The 62nd step still starts the script, even with the window hidden.
        w.tick(1);
        QCOMPARE(w.harness.scriptRunner.statusAtStart, std::vector<std::string>{"1"});
    }

    void theSoundRepeatsWhenItEnds()
    {
        WarningHarness w;
        w.warn(Task("关机", "下班", "1"));
        w.tick(1);
        QCOMPARE(w.harness.reminderPlayer.played.size(), 1);
        // Marks the playback as ended; the next step notices this and plays the sound again.
        w.harness.reminderPlayer.finish();
        w.tick(1);
        QCOMPARE(w.harness.reminderPlayer.played.size(), 2);
        QCOMPARE(w.harness.reminderPlayer.played.last(), QString::fromStdString(w.sound));
    }

    void aMissingSoundLeavesTheWarningSilent()
    {
        WarningHarness w;
        // Names a path that was never written, so warn finds no sound file.
        w.sound += ".gone";
        w.warn(Task("关机", "下班", "1"));
        w.tick(2);
        QVERIFY(w.warning.isVisible());
        QVERIFY(w.harness.reminderPlayer.played.isEmpty());
    }

    void aSecondShutdownWaitsForTheFirst()
    {
        WarningHarness w;
        const std::int64_t first = w.warn(Task("关机", "第一", "1"));
        w.tick(5);
        // Arrives while the first warning counts; it must neither replace the shown task nor
        // restart the counter.
        w.warn(Task("关机", "第二", "1"));
        // Runs any queued events, so a deferred switch to the second task would already show here.
        QCoreApplication::processEvents();
        QCOMPARE(w.warning.headingLabel->text(), QStringLiteral("[关机]第一"));
        QCOMPARE(w.warning.counter(), 56);

        w.warning.cancelShutdownButton->click();
        QCOMPARE(w.harness.read(first).status, std::string("1"));
        // Polled while the event loop runs, since the waiting warning may appear only once control
        // returns to the loop.
        QTRY_VERIFY(w.warning.isVisible());
        QCOMPARE(w.warning.headingLabel->text(), QStringLiteral("[关机]第二"));
        QCOMPARE(w.warning.counter(), 61);
        QVERIFY(w.warning.counting());
    }
};

// QTEST_MAIN makes a full widget application, which the dialogs and key clicks need.
QTEST_MAIN(ShutdownWarningTest)
#include "ShutdownWarningTest.moc"
