// The reminder engine without a window, at fake-clock moments with its timers
// stopped: what its scan finds due goes to its signals or is opened, the
// hourly chime sounds, the status texts come each second, and while no window
// shows the wake alarm stands in for the timers.

#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "config/ConfigFiles.h"
#include "config/SettingKey.h"
#include "config/StartupSettings.h"
#include "engine/ReminderEngine.h"
#include "platform/SecondTimer.h"
#include "scheduler/TaskRows.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/FakeClock.h"
#include "support/FakeProgramStarter.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeWakeAlarm.h"
#include "support/TempProgramFolder.h"

using namespace tockly;
using namespace tockly::test;

Q_DECLARE_METATYPE(tockly::Task)

namespace {

DateTime At(int hour, int minute, int second)
{
    return {{2011, 11, 3}, {hour, minute, second}};
}

// An engine over a temporary program folder with a task database, a fake
// clock, a recording chime player and program starter and a wake alarm the
// test rings.
struct EngineRig {
    TempProgramFolder folder;
    FakeClock clock;
    FakeSoundPlayer chimePlayer;
    FakeProgramStarter starter;
    FakeWakeAlarm wakeAlarm;
    StartupSettings settings;
    bool startTimers{false};
    std::unique_ptr<TaskTable> table;
    std::unique_ptr<ReminderEngine> engine;

    explicit EngineRig(const DateTime &start)
    {
        clock.set(start);
        const std::filesystem::path file = TaskTable::DatabaseFile(folder.path());
        TaskTable::Create(file);
        table = TaskTable::Open(file);
    }

    // A task of `kind` named `name`, due today at `time` with repeat `repeat`; returns its id.
    std::int64_t add(const std::string &kind, const std::string &name, const std::string &time,
                     const std::string &repeat = "1")
    {
        TaskRecord task = MakeTask(0, {kind.c_str(), "阳历", repeat.c_str(), time.c_str(), "2011-11-03"}, "备注", "1");
        task.title = name;
        if (kind == "程序")
            task.memo = "/usr/bin/true";
        return table->Insert(tockly::TaskFromRecord(task));
    }

    // The engine made: its database open, its grid loaded, not started.
    ReminderEngine &make()
    {
        engine = std::make_unique<ReminderEngine>(EngineContext{.programFolder = folder.path(),
            .settings = &settings,
            .clock = &clock,
            .chimePlayer = &chimePlayer,
            .programStarter = &starter,
            .wakeAlarm = &wakeAlarm,
            .startTimers = startTimers});
        return *engine;
    }

    ReminderEngine &start()
    {
        make().start();
        return *engine;
    }

    // One tick of `timer` with the clock at `moment`.
    void fire(QObject *timer, const DateTime &moment)
    {
        clock.set(moment);
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    }
};

QString Title(const QSignalSpy &spy, int call)
{
    return QString::fromStdString(spy.at(call).at(0).value<Task>().title);
}

}  // namespace

class ReminderEngineTest final : public QObject {
    Q_OBJECT

private slots:
    // Each kind at its due second: reminders and shutdowns to their signals,
    // programs opened and expired.
    void dueTasksActByTheirKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("reminders");
        QTest::addColumn<int>("shutdowns");
        QTest::addColumn<int>("programs");
        QTest::newRow("memo") << "日程" << 1 << 0 << 0;
        QTest::newRow("alarm") << "闹钟" << 1 << 0 << 0;
        QTest::newRow("countdown") << "计时" << 1 << 0 << 0;
        QTest::newRow("shutdown") << "关机" << 0 << 1 << 0;
        QTest::newRow("program") << "程序" << 0 << 0 << 1;
    }

    void dueTasksActByTheirKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, reminders);
        QFETCH(int, shutdowns);
        QFETCH(int, programs);
        EngineRig rig(At(8, 0, 0));
        rig.add(kind.toStdString(), "起床", "08:00:05");
        ReminderEngine &engine = rig.start();
        QSignalSpy reminderSpy(&engine, &ReminderEngine::reminderDue);
        QSignalSpy shutdownSpy(&engine, &ReminderEngine::shutdownDue);
        QSignalSpy kindSpy(&engine.writes(), &TaskWrites::changed);
        QCOMPARE(engine.upcomingCount(), 1);

        rig.fire(engine.scanTimer, At(8, 0, 4));
        QCOMPARE(reminderSpy.size() + shutdownSpy.size() + static_cast<int>(rig.starter.opened.size()), 0);
        rig.fire(engine.scanTimer, At(8, 0, 5));
        rig.fire(engine.scanTimer, At(8, 0, 6));
        QCOMPARE(reminderSpy.size(), reminders);
        QCOMPARE(shutdownSpy.size(), shutdowns);
        QCOMPARE(static_cast<int>(rig.starter.opened.size()), programs);
        if (reminders > 0)
            QCOMPARE(Title(reminderSpy, 0), QStringLiteral("起床"));
        if (shutdowns > 0)
            QCOMPARE(Title(shutdownSpy, 0), QStringLiteral("起床"));
        // A program acts once: it is expired, out of the grid, and its list is told.
        if (programs > 0) {
            QCOMPARE(rig.starter.opened.front().first, std::string("/usr/bin/true"));
            QCOMPARE(engine.upcomingCount(), 0);
            QCOMPARE(kindSpy.size(), 1);
            QCOMPARE(kindSpy.front().front().value<TaskChange>().kinds, TaskChange::Of(TaskKind::Program).kinds);
        }
    }

    // What came due since the last run's last examined second is reported at
    // start, and what a forward jump of the clock passed over at that tick.
    void missedRemindersAreReported()
    {
        EngineRig rig(At(10, 0, 0));
        rig.add("闹钟", "起床", "09:00:00");
        rig.add("闹钟", "午饭", "10:00:30");
        ConfigFiles(rig.folder.path()).write(keys::LastExamined, "2011-11-03 08:00:00");
        QSignalSpy missedSpy(&rig.make(), &ReminderEngine::missed);
        rig.engine->start();
        QCOMPARE(missedSpy.size(), 1);
        auto reminders = missedSpy.at(0).at(0).value<std::vector<MissedReminder>>();
        QCOMPARE(reminders.size(), std::size_t{1});
        QCOMPARE(reminders.front().task.title, std::string("起床"));
        QCOMPARE(ConfigFiles(rig.folder.path()).read(keys::LastExamined), std::string("2011-11-03 09:59:59"));

        rig.fire(rig.engine->scanTimer, At(10, 0, 0));
        rig.fire(rig.engine->scanTimer, At(10, 5, 0));
        QCOMPARE(missedSpy.size(), 2);
        reminders = missedSpy.at(1).at(0).value<std::vector<MissedReminder>>();
        QCOMPARE(reminders.front().task.title, std::string("午饭"));
    }

    // Ticks at 14:59:59, twice within 15:00:00 and at 15:00:01: one chime, of
    // hour 15, on the chime player; a missing file or the switch off: none.
    void theHourlyChime_data()
    {
        QTest::addColumn<bool>("chimeOn");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<int>("chimes");
        QTest::newRow("on, file there") << true << true << 1;
        QTest::newRow("on, file missing") << true << false << 0;
        QTest::newRow("switched off") << false << true << 0;
    }

    void theHourlyChime()
    {
        QFETCH(bool, chimeOn);
        QFETCH(bool, fileThere);
        QFETCH(int, chimes);
        EngineRig rig(At(14, 59, 59));
        if (fileThere)
            rig.folder.writeFile("Music/Time/15.mp3", "ID3");
        rig.settings.hourlyChime = chimeOn;
        ReminderEngine &engine = rig.start();
        QSignalSpy failures(&engine, &ReminderEngine::failed);

        rig.fire(engine.clockTimer, At(14, 59, 59));
        QVERIFY(rig.chimePlayer.played.isEmpty());
        rig.fire(engine.clockTimer, At(15, 0, 0));
        QCOMPARE(rig.chimePlayer.played.size(), chimes);
        rig.fire(engine.clockTimer, At(15, 0, 0));
        rig.fire(engine.clockTimer, At(15, 0, 1));
        QCOMPARE(rig.chimePlayer.played.size(), chimes);
        if (chimes > 0)
            QCOMPARE(rig.chimePlayer.played.front(),
                     QString::fromStdString((rig.folder / "Music/Time/15.mp3").string()));
        QVERIFY(failures.isEmpty());
    }

    // Each clock tick hands out the status texts; asleep, none.
    void theStatusTextsComeEachSecondWhileAWindowShows()
    {
        EngineRig rig(At(8, 30, 15));
        rig.add("闹钟", "起床", "09:00:00", "3");
        ReminderEngine &engine = rig.start();
        QSignalSpy texts(&engine, &ReminderEngine::clockTexts);
        rig.clock.setTickCount((2 * 3600 + 3 * 60 + 4) * 1000 + 999);
        rig.fire(engine.clockTimer, At(8, 30, 16));
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.front(), (QVariantList{QStringLiteral("现在时间:2011-11-03 08:30:16"),
                                    QStringLiteral("系统已运行：0天2小时3分4秒"), QStringLiteral("最近任务数量:1 个")}));
        engine.windowHidden();
        rig.fire(engine.clockTimer, At(8, 30, 17));
        QCOMPARE(texts.size(), 1);
        // Shown again: at once.
        engine.windowShown();
        QCOMPARE(texts.size(), 2);
    }

    // While no window shows no timer ticks each second: the wake alarm is
    // set at the next second that holds a due task, or at the next whole
    // minute, and its ring runs the scan. A window shown brings the timers back.
    void hiddenTheAlarmWakesTheScanAtTheDueSecond()
    {
        EngineRig rig(At(8, 0, 10));
        rig.startTimers = true;
        rig.add("闹钟", "起床", "08:00:30", "3");
        ReminderEngine &engine = rig.start();
        QSignalSpy reminderSpy(&engine, &ReminderEngine::reminderDue);
        const QList<platform::SecondTimer *> ticking{engine.scanTimer, engine.clockTimer, engine.countdownTimer};
        for (const platform::SecondTimer *timer : ticking)
            QVERIFY(timer->isActive());
        QVERIFY(!rig.wakeAlarm.moment);

        engine.windowHidden();
        for (const platform::SecondTimer *timer : ticking)
            QVERIFY(!timer->isActive());
        // First a little before the second, for the popup to be made ready.
        QSignalSpy soonSpy(&engine, &ReminderEngine::reminderSoon);
        QCOMPARE(rig.wakeAlarm.moment, At(8, 0, 28));
        rig.clock.set(At(8, 0, 28));
        rig.wakeAlarm.ring();
        QCOMPARE(soonSpy.size(), 1);
        QVERIFY(reminderSpy.isEmpty());
        QCOMPARE(rig.wakeAlarm.moment, At(8, 0, 30));

        rig.clock.set(At(8, 0, 30));
        rig.wakeAlarm.ring();
        QCOMPARE(reminderSpy.size(), 1);
        QCOMPARE(Title(reminderSpy, 0), QStringLiteral("起床"));
        QCOMPARE(rig.wakeAlarm.moment, At(8, 1, 0));

        // Back at 600 ms into a second, the ticks come just after the next one begins.
        rig.clock.setMillisecond(600);
        engine.windowShown();
        QVERIFY(!rig.wakeAlarm.moment);
        for (const platform::SecondTimer *timer : ticking) {
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), 400 + platform::SecondTimer::kAfterSecond);
        }
    }

    // A task stored while hidden that comes due before the planned wake moves the alarm forward.
    void aTaskAddedWhileHiddenMovesTheAlarm()
    {
        EngineRig rig(At(8, 0, 10));
        ReminderEngine &engine = rig.start();
        engine.windowHidden();
        QCOMPARE(rig.wakeAlarm.moment, At(8, 1, 0));
        rig.add("日程", "开会", "08:00:20");
        engine.reloadGrid();
        QCOMPARE(rig.wakeAlarm.moment, At(8, 0, 18));
    }

    // The full hour is a whole minute: the chime sounds while hidden, its
    // file opened at a wake a little before it.
    void hiddenTheAlarmWakesTheChime()
    {
        EngineRig rig(At(8, 59, 40));
        rig.folder.writeFile("Music/Time/9.mp3", "ID3");
        const QString chime = QString::fromStdString((rig.folder / "Music/Time/9.mp3").string());
        ReminderEngine &engine = rig.start();
        engine.windowHidden();
        QCOMPARE(rig.wakeAlarm.moment, At(8, 59, 58));
        rig.clock.set(At(8, 59, 58));
        rig.wakeAlarm.ring();
        QCOMPARE(rig.chimePlayer.prepared, chime);
        QVERIFY(rig.chimePlayer.played.isEmpty());
        QCOMPARE(rig.wakeAlarm.moment, At(9, 0, 0));
        rig.clock.set(At(9, 0, 0));
        rig.wakeAlarm.ring();
        QCOMPARE(rig.chimePlayer.played, QStringList{chime});
    }

    // A reminder is announced once, kPrepareSeconds before its second, and
    // the announcement withdrawn once it has come; nothing for a kind that
    // shows no popup.
    void aReminderIsAnnouncedShortlyBeforeItsSecond_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<bool>("announced");
        QTest::newRow("alarm") << "闹钟" << "1" << true;
        QTest::newRow("schedule, daily") << "日程" << "3" << true;
        QTest::newRow("countdown") << "计时" << "1" << true;
        QTest::newRow("program") << "程序" << "1" << false;
        QTest::newRow("shutdown") << "关机" << "1" << false;
        QTest::newRow("alarm, hourly") << "闹钟" << "2" << true;
    }

    void aReminderIsAnnouncedShortlyBeforeItsSecond()
    {
        QFETCH(QString, kind);
        QFETCH(QString, repeat);
        QFETCH(bool, announced);
        EngineRig rig(At(8, 0, 0));
        rig.add(kind.toStdString(), "起床", "08:00:10", repeat.toStdString());
        ReminderEngine &engine = rig.start();
        QSignalSpy soon(&engine, &ReminderEngine::reminderSoon);
        QSignalSpy nothingSoon(&engine, &ReminderEngine::nothingDueSoon);
        for (const int second : {5, 7})
            rig.fire(engine.scanTimer, At(8, 0, second));
        QVERIFY(soon.isEmpty());
        rig.fire(engine.scanTimer, At(8, 0, 8));
        rig.fire(engine.scanTimer, At(8, 0, 9));
        QCOMPARE(soon.size(), announced ? 1 : 0);
        QVERIFY(nothingSoon.isEmpty());
        rig.fire(engine.scanTimer, At(8, 0, 10));
        rig.fire(engine.scanTimer, At(8, 0, 11));
        rig.fire(engine.scanTimer, At(8, 0, 12));
        QCOMPARE(soon.size(), announced ? 1 : 0);
        QCOMPARE(nothingSoon.size(), announced ? 1 : 0);
    }

    // A reminder changed to a later time or deleted after its announcement:
    // withdrawn at once; brought forward into the lead: announced at once.
    void aChangedReminderIsAnnouncedAgainOrWithdrawn()
    {
        EngineRig rig(At(8, 0, 0));
        const std::int64_t id = rig.add("闹钟", "起床", "08:00:10");
        ReminderEngine &engine = rig.start();
        QSignalSpy soon(&engine, &ReminderEngine::reminderSoon);
        QSignalSpy nothingSoon(&engine, &ReminderEngine::nothingDueSoon);
        rig.fire(engine.scanTimer, At(8, 0, 8));
        QCOMPARE(soon.size(), 1);
        QVERIFY(rig.table->Delete(id));
        engine.reloadGrid();
        QCOMPARE(nothingSoon.size(), 1);
        rig.add("日程", "开会", "08:00:09");
        engine.reloadGrid();
        QCOMPARE(soon.size(), 2);
    }

    // The hourly chime's file is opened kPrepareSeconds before its hour, and
    // let go after it; switched off, nothing is opened.
    void theHourlyChimeIsPreparedBeforeItsHour()
    {
        EngineRig rig(At(14, 59, 50));
        rig.folder.writeFile("Music/Time/15.mp3", "ID3");
        const QString chime = QString::fromStdString((rig.folder / "Music/Time/15.mp3").string());
        ReminderEngine &engine = rig.start();
        rig.fire(engine.scanTimer, At(14, 59, 57));
        QVERIFY(rig.chimePlayer.prepared.isEmpty());
        rig.fire(engine.scanTimer, At(14, 59, 58));
        QCOMPARE(rig.chimePlayer.prepared, chime);
        rig.fire(engine.scanTimer, At(15, 0, 0));
        rig.fire(engine.clockTimer, At(15, 0, 0));
        QCOMPARE(rig.chimePlayer.played, QStringList{chime});
        rig.fire(engine.scanTimer, At(15, 0, 1));
        QVERIFY(rig.chimePlayer.prepared.isEmpty());

        rig.settings.hourlyChime = false;
        rig.fire(engine.scanTimer, At(15, 59, 59));
        QVERIFY(rig.chimePlayer.prepared.isEmpty());
    }
};

QTEST_MAIN(ReminderEngineTest)
#include "ReminderEngineTest.moc"
