// Due tasks end to end: the engine's scanTimer scans a real task
// database at the fake clock's moments, the reminder popups and the shutdown
// warning come up and their answers write to the table, programs and the
// shutdown script of the temporary program folder are started.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "MainWindowRig.h"
#include "app/TaskListModel.h"
#include "editors/TaskEditor.h"
#include "notify/ReminderPopup.h"
#include "platform/ShellOpener.h"
#include "scheduler/TaskRows.h"
#include "notify/MissedRemindersWindow.h"
#include "support/MessageRecorder.h"
#include "support/ScopedEnvironment.h"
#include "support/StoredRow.h"

using namespace tockly;
using namespace tockly::test;

namespace {

constexpr int kAlarmList = 1;
constexpr int kProgramList = 2;
constexpr int kShutdownList = 3;

// The rig with its database, the shipped sounds in its program folder and the
// clock at `start`; the main window's own timers are stopped, so that only
// the ticks the test fires happen.
struct DueRig {
    MainWindowRig rig;

    explicit DueRig(const DateTime &start)
    {
        rig.clock.set(start);
        rig.makeDatabase();
        rig.folder.writeFile("Music/defult.wav", "RIFF");
        rig.folder.writeFile("Music/Off.wav", "RIFF");
    }

    MainWindow &start() { return rig.start(); }

    // One tick of scanTimer at `moment`.
    void scanAt(const DateTime &moment) { rig.fire(rig.engine->scanTimer, moment); }

    // The reminder popups on screen, oldest first.
    QList<ReminderPopup *> popups() const { return rig.shownPopups(); }

    TaskRecord stored(std::int64_t id) { return tockly::test::StoredRow(rig.database->ReadTask(id)).value(); }

    bool inGrid(std::int64_t id)
    {
        const UpcomingGrid &grid = rig.engine->upcomingGrid();
        for (int row = 1; row <= grid.UpcomingCount(); ++row)
            if (grid.cell(kIdColumn, row) == std::to_string(id))
                return true;
        return false;
    }

    int listed(int kindNumber) const { return rig.form->kindList(kindNumber).rowCount(); }
};

TaskRecord Named(TaskRecord task, const std::string &name)
{
    task.title = name;
    return task;
}

QString Path(const TempProgramFolder &folder, const std::string &relative)
{
    return QString::fromStdString((folder / relative).string());
}

}  // namespace

class MainWindowDueTest final : public QObject {
    Q_OBJECT

private slots:
    // Across the summer-time changes a moment in the hour the clocks go back
    // rings once, at its first occurrence; one in the hour they skip rings at
    // the first second after it; nothing is listed as missed. The clock ticks
    // every 10 seconds of UTC from `fromUtc` for `hours`; a ring is noted as
    // its local time and UTC offset in hours.
    void summerTimeChanges_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<qint64>("fromUtc");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QStringList>("rings");
        // 2026-11-01 04:30 UTC is 00:30 EDT; the clocks go back at 06:00 UTC (02:00 EDT to 01:00 EST).
        constexpr qint64 newYorkAutumn = 1793507400;
        // 2026-03-08 06:00 UTC is 01:00 EST; the clocks go forward at 07:00 UTC (02:00 EST to 03:00 EDT).
        constexpr qint64 newYorkSpring = 1772949600;
        // 2026-10-24 23:30 UTC is 01:30 CEST; back at 01:00 UTC (03:00 CEST to 02:00 CET).
        constexpr qint64 berlinAutumn = 1792884600;
        // 2026-03-29 00:00 UTC is 01:00 CET; forward at 01:00 UTC (02:00 CET to 03:00 CEST).
        constexpr qint64 berlinSpring = 1774742400;
        struct Case {
            const char *name;
            const char *zone;
            qint64 fromUtc;
            const char *repeat;
            const char *date;
            const char *time;
            const char *ring;
        };
        const char *newYork = "America/New_York";
        const char *berlin = "Europe/Berlin";
        const Case cases[] = {
            {"New York, back: daily 01:30", newYork, newYorkAutumn, "3", "2026-10-01", "01:30:00", "2026-11-01 01:30:00 -4"},
            {"New York, back: one-time 01:30", newYork, newYorkAutumn, "1", "2026-11-01", "01:30:00", "2026-11-01 01:30:00 -4"},
            {"New York, back: daily 02:15, after the repeated hour", newYork, newYorkAutumn, "3", "2026-10-01", "02:15:00",
                "2026-11-01 02:15:00 -5"},
            {"New York, forward: daily 02:30", newYork, newYorkSpring, "3", "2026-03-01", "02:30:00", "2026-03-08 03:00:00 -4"},
            {"New York, forward: one-time 02:30", newYork, newYorkSpring, "1", "2026-03-08", "02:30:00",
                "2026-03-08 03:00:00 -4"},
            {"New York, forward: daily 03:20", newYork, newYorkSpring, "3", "2026-03-01", "03:20:00", "2026-03-08 03:20:00 -4"},
            {"Berlin, back: daily 02:30", berlin, berlinAutumn, "3", "2026-10-01", "02:30:00", "2026-10-25 02:30:00 2"},
            {"Berlin, back: one-time 02:30", berlin, berlinAutumn, "1", "2026-10-25", "02:30:00", "2026-10-25 02:30:00 2"},
            {"Berlin, forward: daily 02:30", berlin, berlinSpring, "3", "2026-03-01", "02:30:00", "2026-03-29 03:00:00 2"},
            {"Berlin, forward: one-time 02:59:59", berlin, berlinSpring, "1", "2026-03-29", "02:59:59",
                "2026-03-29 03:00:00 2"},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << QString::fromUtf8(c.zone) << c.fromUtc << QString::fromUtf8(c.repeat)
                                  << QString::fromUtf8(c.date) << QString::fromUtf8(c.time)
                                  << QStringList{QString::fromUtf8(c.ring)};
    }

    // Started again in the hour the clocks went back (a new login), the
    // program goes on after the last run's last examined second: a daily
    // 01:30 that rang at 01:30 EDT does not ring at 01:30 EST, and nothing is
    // listed as missed.
    void aRestartInTheRepeatedHourDoesNotRingItAgain()
    {
        const ScopedEnvironment timeZone{"TZ", std::string("America/New_York")};
        constexpr qint64 beforeAutumn = 1793507400;  // 2026-11-01 00:30 EDT
        DueRig due({});
        due.rig.add(MakeTask(0, {"闹钟", "阳历", "3", "01:30:00", "2026-10-01"}));
        int rings = 0;
        const auto runFrom = [&due, &rings](qint64 fromUtc, qint64 untilUtc) {
            due.rig.clock.setInstant(fromUtc);
            due.start();
            QSignalSpy rung(due.rig.engine, &ReminderEngine::reminderDue);
            for (qint64 utc = fromUtc; utc <= untilUtc; utc += 10) {
                due.rig.clock.setInstant(utc);
                QVERIFY(QMetaObject::invokeMethod(due.rig.engine->scanTimer, "timeout"));
            }
            rings += static_cast<int>(rung.size());
            QVERIFY(due.rig.application->missedReminders() == nullptr);
            QVERIFY(due.rig.application->endProgram());
            due.rig.stop();
        };
        runFrom(beforeAutumn, beforeAutumn + 75 * 60);                 // to 01:45 EDT
        runFrom(beforeAutumn + 100 * 60, beforeAutumn + 180 * 60);     // 01:10 EST to 02:30 EST
        QCOMPARE(rings, 1);
    }

    void summerTimeChanges()
    {
        QFETCH(QString, zone);
        QFETCH(qint64, fromUtc);
        QFETCH(QString, repeat);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QStringList, rings);
        const ScopedEnvironment timeZone{"TZ", zone.toStdString()};
        DueRig due({});
        due.rig.clock.setInstant(fromUtc);
        due.rig.add(MakeTask(0, {"闹钟", "阳历", repeat.toUtf8().constData(), time.toUtf8().constData(),
                                 date.toUtf8().constData()}));
        due.start();
        QSignalSpy rung(due.rig.engine, &ReminderEngine::reminderDue);
        QStringList rang;
        constexpr qint64 kHours = 4;
        for (qint64 utc = fromUtc; utc <= fromUtc + kHours * 3600; utc += 10) {
            due.rig.clock.setInstant(utc);
            const qsizetype before = rung.size();
            QVERIFY(QMetaObject::invokeMethod(due.rig.engine->scanTimer, "timeout"));
            if (rung.size() > before)
                rang.append(QString::fromStdString(FormatDateTime(due.rig.clock.now()))
                    + QStringLiteral(" %1").arg(due.rig.clock.utcOffset() / 3600));
        }
        QCOMPARE(rang, rings);
        QVERIFY(due.rig.application->missedReminders() == nullptr);
    }

    // A popup's "修改" opens the editor of the task's own kind (whatever its
    // title says) on the stored task, once the popup has closed.
    void aPopupsChangeOpensItsKindsEditor()
    {
        DueRig due({{2011, 11, 3}, {12, 2, 59}});
        const std::int64_t id
            = due.rig.add(Named(MakeTask(0, {"计时", "阳历", "3", "12:03:00", "2011-11-03"}, "三分钟"), "[闹钟]泡面"));
        due.start();
        TaskEditor &editor = due.rig.editor(4);
        editor.lunarBox->setChecked(true);  // left from an earlier lunar task
        due.scanAt({{2011, 11, 3}, {12, 3, 0}});
        QCOMPARE(due.popups().size(), 1);
        const QPointer<ReminderPopup> popup = due.popups().front();

        QString caption;
        QString title;
        bool lunar = true;
        bool popupGone = false;
        popup->changeButton->click();
        // The editor waits in its own loop; look at it there, then cancel it.
        QMetaObject::invokeMethod(
            &editor,
            [&] {
                caption = editor.windowTitle();
                title = editor.titleEdit->text();
                lunar = editor.lunarBox->isChecked();
                popupGone = popup.isNull() || !popup->isVisible();
                editor.reject();
            },
            Qt::QueuedConnection);
        QTRY_VERIFY(!caption.isEmpty());
        QCOMPARE(caption, QStringLiteral("修改倒计时任务"));
        QCOMPARE(title, QStringLiteral("[闹钟]泡面"));
        QVERIFY(!lunar);
        QVERIFY(popupGone);
        QCOMPARE(editor.changingTask(), std::optional<std::int64_t>(id));
    }

    void aOneTimeAlarmOpensItsPopupAtItsSecondAndDoneExpiresIt()
    {
        DueRig due({{2011, 11, 3}, {8, 0, 0}});
        const std::int64_t id
            = due.rig.add(Named(MakeTask(0, {"闹钟", "阳历", "1", "08:00:05", "2011-11-03"}, "带上钥匙"), "起床"));
        MainWindow &form = due.start();
        QCOMPARE(due.listed(kAlarmList), 1);

        due.scanAt({{2011, 11, 3}, {8, 0, 4}});
        QVERIFY(due.popups().isEmpty());
        due.scanAt({{2011, 11, 3}, {8, 0, 5}});
        QCOMPARE(due.popups().size(), 1);
        const QPointer<ReminderPopup> popup = due.popups().front();
        QCOMPARE(popup->headingLabel->text(), QStringLiteral("[闹钟]起床"));
        QCOMPARE(popup->dueLabel->text(), QStringLiteral("阳历 2011-11-03 08:00:05"));
        QCOMPARE(popup->memoLabel->text(), QStringLiteral("带上钥匙"));
        QCOMPARE(due.rig.reminderPlayer.played, QStringList{QString::fromStdString(form.settings().reminderSound)});
        QCOMPARE(form.settings().reminderSound, (due.rig.folder / "Music/defult.wav").string());

        // The next second does not open it again.
        due.scanAt({{2011, 11, 3}, {8, 0, 6}});
        QCOMPARE(due.popups().size(), 1);

        QTest::mouseClick(popup->doneButton, Qt::LeftButton);
        QVERIFY(due.popups().isEmpty());
        QVERIFY(popup.isNull());
        QCOMPARE(due.stored(id).status, std::string("1"));
        QVERIFY(!due.inGrid(id));
        QCOMPARE(due.rig.engine->upcomingCount(), 0);
        QCOMPARE(due.listed(kAlarmList), 0);
        QCOMPARE(due.rig.reminderPlayer.closes, 1);
    }

    void doneOnADailyAlarmWritesNothing()
    {
        DueRig due({{2011, 11, 3}, {7, 0, 0}});
        const std::int64_t id = due.rig.add(MakeTask(0, {"闹钟", "阳历", "3", "07:00:00", "2011-11-01"}));
        due.start();
        const TaskRecord before = due.stored(id);
        due.scanAt({{2011, 11, 3}, {7, 0, 0}});
        QCOMPARE(due.popups().size(), 1);
        QTest::mouseClick(due.popups().front()->doneButton, Qt::LeftButton);
        QVERIFY(due.popups().isEmpty());
        QCOMPARE(due.stored(id), before);
        QVERIFY(due.inGrid(id));
        // It comes due again the next day.
        due.scanAt({{2011, 11, 4}, {7, 0, 0}});
        QCOMPARE(due.popups().size(), 1);
    }

    void snoozeOverNewYearWritesACopyThatComesDue()
    {
        DueRig due({{2011, 12, 31}, {23, 57, 59}});
        const std::int64_t id
            = due.rig.add(Named(MakeTask(0, {"日程", "阳历", "1", "23:58:00", "2011-12-31"}, "写总结"), "年终"));
        due.start();
        due.scanAt({{2011, 12, 31}, {23, 58, 0}});
        QCOMPARE(due.popups().size(), 1);
        ReminderPopup *popup = due.popups().front();
        QCOMPARE(popup->snoozeChooser->currentText(), QStringLiteral("5分钟"));
        QTest::mouseClick(popup->snoozeButton, Qt::LeftButton);
        QVERIFY(due.popups().isEmpty());

        QCOMPARE(due.stored(id).status, std::string("1"));
        const std::vector<TaskRecord> active = tockly::test::StoredRows(due.rig.database->ActiveTasks());
        QCOMPARE(active.size(), std::size_t{1});
        const TaskRecord &copy = active.front();
        QCOMPARE(copy.kind, std::string("日程"));
        QCOMPARE(copy.title, std::string("年终"));
        QCOMPARE(copy.memo, std::string("写总结"));
        QCOMPARE(copy.date, std::string("2012-01-01"));
        QCOMPARE(copy.time, std::string("00:03:00"));
        QCOMPARE(copy.dueText, std::string("2012-01-01 00:03:00"));
        QCOMPARE(copy.calendar, std::string("阳历"));
        QCOMPARE(copy.repeat, std::string("1"));
        QVERIFY(due.inGrid(copy.id));
        QCOMPARE(due.rig.engine->upcomingCount(), 1);

        due.scanAt({{2012, 1, 1}, {0, 2, 59}});
        QVERIFY(due.popups().isEmpty());
        due.scanAt({{2012, 1, 1}, {0, 3, 0}});
        QCOMPARE(due.popups().size(), 1);
        QCOMPARE(due.popups().front()->dueLabel->text(), QStringLiteral("阳历 2012-01-01 00:03:00"));
    }

    void twoRemindersOfOneSecondOpenTwoPopups()
    {
        DueRig due({{2011, 11, 3}, {9, 0, 0}});
        due.rig.add(Named(MakeTask(0, {"日程", "阳历", "1", "09:30:00", "2011-11-03"}), "开会"));
        due.rig.add(Named(MakeTask(0, {"计时", "阳历", "3", "09:30:00", "2011-11-01"}), "泡茶"));
        due.start();
        due.scanAt({{2011, 11, 3}, {9, 30, 0}});
        const QList<ReminderPopup *> popups = due.popups();
        QCOMPARE(popups.size(), 2);
        QStringList titles;
        for (const ReminderPopup *popup : popups)
            titles << popup->headingLabel->text();
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("[日程]开会"), QStringLiteral("[计时]泡茶")}));
        QCOMPARE(due.rig.reminderPlayer.played.size(), 2);
        // Each answers for itself: closing one leaves the other.
        popups.back()->close();
        QCOMPARE(due.popups().size(), 1);
    }

    void aMissingSoundFileOpensThePopupSilently()
    {
        DueRig due({{2011, 11, 3}, {8, 0, 0}});
        std::filesystem::remove(due.rig.folder / "Music/defult.wav");
        due.rig.add(MakeTask(0, {"闹钟", "阳历", "1", "08:00:01", "2011-11-03"}));
        due.start();
        due.scanAt({{2011, 11, 3}, {8, 0, 1}});
        QCOMPARE(due.popups().size(), 1);
        QVERIFY(due.rig.reminderPlayer.played.isEmpty());
    }

    void aOneTimeProgramStartsAndLeavesTheGrid()
    {
        DueRig due({{2011, 11, 3}, {10, 0, 0}});
        due.rig.folder.writeFile("run.sh", "#!/bin/sh\necho ran > \"$(dirname \"$0\")/ran.tmp\"\n"
                                           "mv \"$(dirname \"$0\")/ran.tmp\" \"$(dirname \"$0\")/ran\"\n");
        std::filesystem::permissions(due.rig.folder / "run.sh", std::filesystem::perms::owner_exec,
            std::filesystem::perm_options::add);
        platform::ShellOpener shell;
        due.rig.programStarter = &shell;
        const std::int64_t id = due.rig.add(
            MakeTask(0, {"程序", "阳历", "1", "10:00:01", "2011-11-03"}, (due.rig.folder / "run.sh").string(), "2"));
        due.start();
        QCOMPARE(due.listed(kProgramList), 1);

        due.scanAt({{2011, 11, 3}, {10, 0, 1}});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Path(due.rig.folder, "ran")), 10000);
        QCOMPARE(due.stored(id).status, std::string("1"));
        QVERIFY(!due.inGrid(id));
        QCOMPARE(due.listed(kProgramList), 0);
        QVERIFY(due.popups().isEmpty());
    }

    void aRepeatingProgramStartsWithItsShowModeAndStays()
    {
        DueRig due({{2011, 11, 3}, {10, 0, 0}});
        const std::int64_t id
            = due.rig.add(MakeTask(0, {"程序", "阳历", "3", "10:00:01", "2011-11-01"}, "/opt/报表.xls", "3"));
        due.start();
        due.scanAt({{2011, 11, 3}, {10, 0, 1}});
        due.scanAt({{2011, 11, 3}, {10, 0, 2}});
        QCOMPARE(due.rig.fakeStarter.opened, (std::vector<std::pair<std::string, int>>{{"/opt/报表.xls", 3}}));
        QCOMPARE(due.stored(id).status, std::string("0"));
        QVERIFY(due.inGrid(id));
    }

    // With no answer, or after the close button silenced it, the warning
    // counts down unseen and then expires the one-time task and starts the
    // folder's shutdown script.
    void anUnansweredShutdownRunsTheScriptAfterTheCountdown_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("no answer") << false;
        QTest::newRow("close button") << true;
    }

    void anUnansweredShutdownRunsTheScriptAfterTheCountdown()
    {
        QFETCH(bool, closeButton);
        DueRig due({{2011, 11, 3}, {22, 0, 0}});
        due.rig.folder.writeFile("Config/down.bat", "echo down > down.tmp\nmv down.tmp down.marker\n");
        const std::int64_t id = due.rig.add(Named(MakeTask(0, {"关机", "阳历", "1", "22:00:00", "2011-11-03"}), "下班"));
        MainWindow &form = due.start();
        ShutdownWarning &warning = *due.rig.shutdownWarning;
        due.scanAt({{2011, 11, 3}, {22, 0, 0}});
        QVERIFY(warning.isVisible());
        QCOMPARE(warning.headingLabel->text(), QStringLiteral("[关机]下班"));
        QCOMPARE(warning.dueLabel->text(), QStringLiteral("阳历 2011-11-03 22:00:00"));
        QCOMPARE(due.rig.reminderPlayer.played, QStringList{QString::fromStdString(form.settings().shutdownSound)});
        QCOMPARE(form.settings().shutdownSound, (due.rig.folder / "Music/Off.wav").string());
        if (closeButton) {
            warning.close();
            QVERIFY(!warning.isVisible());
            QVERIFY(due.rig.reminderPlayer.stopped());
        }

        for (int tick = 1; tick <= 61; ++tick)
            QVERIFY(QMetaObject::invokeMethod(warning.countdownTimer, "timeout"));
        QCOMPARE(warning.counter(), 0);
        QCOMPARE(due.stored(id).status, std::string("0"));
        QVERIFY(!QFile::exists(Path(due.rig.folder, "down.marker")));

        QVERIFY(QMetaObject::invokeMethod(warning.countdownTimer, "timeout"));
        QCOMPARE(due.stored(id).status, std::string("1"));
        QVERIFY(!due.inGrid(id));
        QCOMPARE(due.listed(kShutdownList), 0);
        QVERIFY(!warning.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Path(due.rig.folder, "down.marker")), 10000);
    }

    void cancelOnAOneTimeShutdownExpiresItInTheMainWindow()
    {
        DueRig due({{2011, 11, 3}, {22, 0, 0}});
        const std::int64_t id = due.rig.add(MakeTask(0, {"关机", "阳历", "1", "22:00:00", "2011-11-03"}));
        due.start();
        QCOMPARE(due.listed(kShutdownList), 1);
        due.scanAt({{2011, 11, 3}, {22, 0, 0}});
        ShutdownWarning &warning = *due.rig.shutdownWarning;
        QTest::mouseClick(warning.cancelShutdownButton, Qt::LeftButton);
        QVERIFY(!warning.isVisible());
        QVERIFY(!warning.counting());
        QCOMPARE(due.stored(id).status, std::string("1"));
        QVERIFY(!due.inGrid(id));
        QCOMPARE(due.listed(kShutdownList), 0);
    }

    // "延时" writes a one-time copy; the scan finds it at its moment and the
    // warning counts from the top again.
    void aPostponedShutdownComesDueAgain()
    {
        DueRig due({{2011, 11, 3}, {22, 0, 0}});
        const std::int64_t id = due.rig.add(Named(MakeTask(0, {"关机", "阳历", "1", "22:00:00", "2011-11-03"}), "下班"));
        due.start();
        due.scanAt({{2011, 11, 3}, {22, 0, 0}});
        ShutdownWarning &warning = *due.rig.shutdownWarning;
        warning.snoozeChooser->setCurrentIndex(1);  // "10分钟"
        QTest::mouseClick(warning.snoozeButton, Qt::LeftButton);
        QVERIFY(!warning.isVisible());
        QCOMPARE(due.stored(id).status, std::string("1"));
        QCOMPARE(due.rig.engine->upcomingCount(), 1);

        due.scanAt({{2011, 11, 3}, {22, 10, 0}});
        QVERIFY(warning.isVisible());
        QCOMPARE(warning.headingLabel->text(), QStringLiteral("[关机]下班"));
        QCOMPARE(warning.dueLabel->text(), QStringLiteral("阳历 2011-11-03 22:10:00"));
        QCOMPARE(warning.counter(), 61);
        QVERIFY(warning.counting());
    }

    // A text the scan cannot read is shown once, not every second it recurs,
    // even when the seconds lie further apart than the error box's own span.
    void aRowThatDoesNotConvertIsReportedOnce()
    {
        DueRig due({{2011, 11, 3}, {8, 0, 0}});
        due.rig.add(MakeTask(0, {"闹钟", "阳历", "x", "08:00:00", "2011-11-03"}));
        due.start();
        MessageRecorder messages;
        for (int second = 0; second < 3; ++second) {
            due.rig.clock.setTickCount(static_cast<std::uint32_t>(second) * 5000);
            due.scanAt({{2011, 11, 3}, {8, 0, second}});
        }
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.last().contains(QStringLiteral("x")));
    }

    // The real error box: a lunar weekly task on a day without a lunar date
    // text fails at every second; its report stays open, unanswered, while
    // alarms stored before and after it still come due, and no second box
    // piles up over the ticks.
    void anUnansweredReportStopsNoReminder()
    {
        DueRig due({{2027, 4, 5}, {8, 0, 0}});
        due.rig.add(Named(MakeTask(0, {"闹钟", "阳历", "1", "08:00:10", "2027-04-05"}), "之前"));
        due.rig.add(MakeTask(0, {"闹钟", "农历", "4", "09:00:00", "2027-03-01"}));
        due.rig.add(Named(MakeTask(0, {"闹钟", "阳历", "1", "08:00:20", "2027-04-05"}), "之后"));
        due.start();
        for (int second = 0; second <= 30; ++second) {
            due.rig.clock.setTickCount(static_cast<std::uint32_t>(second) * 1000);
            due.scanAt({{2027, 4, 5}, {8, 0, second}});
        }
        QList<QMessageBox *> boxes;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box != nullptr && box->isVisible())
                boxes.append(box);
        QCOMPARE(boxes.size(), 1);
        QStringList titles;
        for (const ReminderPopup *popup : due.popups())
            titles << popup->headingLabel->text();
        QCOMPARE(titles, QStringList({QStringLiteral("[闹钟]之前"), QStringLiteral("[闹钟]之后")}));
        qDeleteAll(boxes);
    }
};

QTEST_MAIN(MainWindowDueTest)
#include "MainWindowDueTest.moc"
