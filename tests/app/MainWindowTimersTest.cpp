// The main window's other timers at fake-clock moments: the status bar and
// the hourly chime (clockTimer), the countdown list's time left (countdownTimer)
// and the return to "首页" (returnTimer).

#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "MainWindowRig.h"
#include "app/TaskListModel.h"
#include "notify/ReminderPopup.h"
#include "platform/SecondTimer.h"
#include "scheduler/TaskRows.h"
#include "support/MessageRecorder.h"

using namespace tockly;
using namespace tockly::test;

namespace {

constexpr int kCountdownList = 4;
constexpr int kTimeLeftColumn = 3;

// The rig with its database and the clock at `start`; the window's own timers
// stopped, so that only the ticks the test fires happen.
struct TimerRig {
    MainWindowRig rig;

    explicit TimerRig(const DateTime &start)
    {
        rig.clock.set(start);
        rig.makeDatabase();
    }

    // Shown, as the status bar and the countdown column are updated only
    // while someone can see them.
    MainWindow &start()
    {
        MainWindow &form = rig.start();
        form.show();
        return form;
    }

    void fire(QObject *timer, const DateTime &moment) { rig.fire(timer, moment); }

    QString panel(int number) const
    {
        return rig.form->findChild<QLabel *>(QStringLiteral("sStatusBar1Panel%1").arg(number))->text();
    }

    QStringList timeLeft() const
    {
        const TaskListModel &list = rig.form->kindList(kCountdownList);
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts << list.index(row, kTimeLeftColumn).data().toString();
        return texts;
    }
};

}  // namespace

class MainWindowTimersTest final : public QObject {
    Q_OBJECT

private slots:
    void theReturnTimerIsPrecise()
    {
        TimerRig timers({{2011, 11, 3}, {8, 0, 0}});
        MainWindow &form = timers.rig.start();
        QCOMPARE(form.returnTimer->timerType(), Qt::PreciseTimer);
    }

    void statusBarPanels()
    {
        TimerRig timers({{2013, 1, 24}, {8, 30, 15}});
        timers.rig.addTask("闹钟", "起床", "3");
        timers.rig.addTask("关机", "下班", "3");
        MainWindow &form = timers.start();
        timers.rig.clock.setTickCount((2 * 3600 + 3 * 60 + 4) * 1000 + 999);
        timers.fire(form.clockTimer, {{2013, 1, 24}, {8, 30, 15}});
        QCOMPARE(timers.panel(0), QStringLiteral("现在时间:2013-01-24 08:30:15"));
        QCOMPARE(timers.panel(1), QStringLiteral("系统已运行：0天2小时3分4秒"));
        QCOMPARE(timers.panel(2), QStringLiteral("最近任务数量:2 个"));

        // The count follows the grid's reloads.
        timers.rig.database->Expire(timers.rig.database->ActiveTasks().front().id);
        form.AddMaingrid();
        timers.fire(form.clockTimer, {{2013, 1, 24}, {8, 30, 16}});
        QCOMPARE(timers.panel(0), QStringLiteral("现在时间:2013-01-24 08:30:16"));
        QCOMPARE(timers.panel(2), QStringLiteral("最近任务数量:1 个"));
    }

    // Ticks at 14:59:59, twice within 15:00:00 and at 15:00:01: one chime, of
    // hour 15, on chimePlayer only; a missing file or the switch off: none.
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
        TimerRig timers({{2011, 11, 3}, {14, 59, 59}});
        if (fileThere)
            timers.rig.folder.writeFile("Music/Time/15.mp3", "ID3");
        // Hidden, as in the tray: the chime sounds all the same.
        MainWindow &form = timers.rig.start();
        form.settings().hourlyChime = chimeOn;
        MessageRecorder messages;

        timers.fire(form.clockTimer, {{2011, 11, 3}, {14, 59, 59}});
        QVERIFY(timers.rig.chimePlayer.played.isEmpty());
        timers.fire(form.clockTimer, {{2011, 11, 3}, {15, 0, 0}});
        QCOMPARE(timers.rig.chimePlayer.played.size(), chimes);
        timers.fire(form.clockTimer, {{2011, 11, 3}, {15, 0, 0}});
        timers.fire(form.clockTimer, {{2011, 11, 3}, {15, 0, 1}});
        QCOMPARE(timers.rig.chimePlayer.played.size(), chimes);
        if (chimes > 0)
            QCOMPARE(timers.rig.chimePlayer.played.front(),
                QString::fromStdString((timers.rig.folder / "Music/Time/15.mp3").string()));
        QVERIFY(timers.rig.reminderPlayer.played.isEmpty());
        QVERIFY(messages.texts().isEmpty());
    }

    void theCountdownColumnCountsEverySecond()
    {
        TimerRig timers({{2013, 1, 24}, {8, 30, 15}});
        // The list shows the newest first.
        timers.rig.add(MakeTask(0, {"计时", "阳历", "4", "18:00:00", "2013-01-21"}));  // weekly: keeps its text
        timers.rig.add(MakeTask(0, {"计时", "阳历", "1", "10:00:00", "2013-01-20"}));  // passed
        timers.rig.add(MakeTask(0, {"计时", "阳历", "3", "18:00:00", "2013-01-01"}));  // daily
        timers.rig.add(MakeTask(0, {"计时", "阳历", "1", "10:00:00", "2013-01-27"}));  // ahead
        // Showing the window fills the column at once.
        MainWindow &form = timers.start();
        QCOMPARE(timers.timeLeft(), (QStringList{QStringLiteral("3天1:29:45"), QStringLiteral("09:29:45"),
                                        QStringLiteral("已经完成"), QString()}));
        timers.fire(form.countdownTimer, {{2013, 1, 24}, {8, 30, 16}});
        QCOMPARE(timers.timeLeft(), (QStringList{QStringLiteral("3天1:29:44"), QStringLiteral("09:29:44"),
                                        QStringLiteral("已经完成"), QString()}));
        timers.fire(form.countdownTimer, {{2013, 1, 24}, {18, 0, 0}});
        QCOMPARE(timers.timeLeft().at(1), QStringLiteral("已经完成"));
    }

    // A row whose texts do not convert keeps its text, the row after it is
    // still updated, and the error is shown once while it recurs, even
    // seconds apart.
    void aCountdownRowThatDoesNotConvertKeepsItsText()
    {
        TimerRig timers({{2013, 1, 24}, {8, 30, 15}});
        timers.rig.add(MakeTask(0, {"计时", "阳历", "3", "18:00:00", "2013-01-01"}));
        TaskRecord broken = MakeTask(0, {"计时", "阳历", "1", "10:00:00", "2013-01-27"});
        broken.tasktime = "下周一";
        timers.rig.add(broken);
        timers.rig.add(MakeTask(0, {"计时", "阳历", "1", "10:00:00", "2013-01-27"}));
        MessageRecorder messages;
        MainWindow &form = timers.start();
        timers.fire(form.countdownTimer, {{2013, 1, 24}, {8, 30, 15}});
        timers.rig.clock.setTickCount(10000);
        timers.fire(form.countdownTimer, {{2013, 1, 24}, {8, 30, 16}});
        QCOMPARE(timers.timeLeft(), (QStringList{QStringLiteral("3天1:29:44"), QString(), QStringLiteral("09:29:44")}));
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.last().contains(QStringLiteral("下周一")));
    }

    // Hidden in the tray the ticks leave the status bar and the countdown
    // column alone; showing the window brings both up to date at once.
    void aHiddenWindowIsBroughtUpToDateWhenShown()
    {
        TimerRig timers({{2013, 1, 24}, {8, 30, 15}});
        timers.rig.add(MakeTask(0, {"计时", "阳历", "1", "10:00:00", "2013-01-27"}));
        MainWindow &form = timers.start();
        form.hide();
        timers.fire(form.clockTimer, {{2013, 1, 24}, {8, 30, 16}});
        timers.fire(form.countdownTimer, {{2013, 1, 24}, {8, 30, 16}});
        QCOMPARE(timers.panel(0), QStringLiteral("现在时间:2013-01-24 08:30:15"));
        QCOMPARE(timers.timeLeft(), QStringList{QStringLiteral("3天1:29:45")});

        timers.rig.clock.set({{2013, 1, 24}, {8, 30, 20}});
        form.show();
        QCOMPARE(timers.panel(0), QStringLiteral("现在时间:2013-01-24 08:30:20"));
        QCOMPARE(timers.timeLeft(), QStringList{QStringLiteral("3天1:29:40")});
    }

    // Hidden in the tray no timer ticks each second: the wake alarm is set at
    // the next second that holds a due task, or at the next whole minute, and
    // its ring runs the scan. Showing the window brings the timers back.
    void hiddenTheAlarmWakesTheScanAtTheDueSecond()
    {
        TimerRig timers({{2011, 11, 3}, {8, 0, 10}});
        timers.rig.startTimers = true;
        timers.rig.addTask("闹钟", "起床", "3", "2011-11-03", "08:00:30");
        MainWindow &form = timers.start();
        const QList<platform::SecondTimer *> ticking{form.scanTimer, form.clockTimer, form.countdownTimer};
        for (const platform::SecondTimer *timer : ticking)
            QVERIFY(timer->isActive());
        QVERIFY(!timers.rig.wakeAlarm.moment);

        form.hide();
        for (const platform::SecondTimer *timer : ticking)
            QVERIFY(!timer->isActive());
        QCOMPARE(timers.rig.wakeAlarm.moment, (DateTime{{2011, 11, 3}, {8, 0, 30}}));

        timers.rig.clock.set({{2011, 11, 3}, {8, 0, 30}});
        timers.rig.wakeAlarm.ring();
        const QList<ReminderPopup *> popups = form.findChildren<ReminderPopup *>();
        QCOMPARE(popups.size(), 1);
        QCOMPARE(popups.front()->headingLabel->text(), QStringLiteral("[闹钟]起床"));
        QCOMPARE(timers.rig.wakeAlarm.moment, (DateTime{{2011, 11, 3}, {8, 1, 0}}));

        // Back at 600 ms into a second, the ticks come just after the next one begins.
        timers.rig.clock.setMillisecond(600);
        form.show();
        QVERIFY(!timers.rig.wakeAlarm.moment);
        for (const platform::SecondTimer *timer : ticking) {
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), 400 + platform::SecondTimer::kAfterSecond);
        }
    }

    // A task stored while hidden that comes due before the planned wake moves
    // the alarm forward.
    void aTaskAddedWhileHiddenMovesTheAlarm()
    {
        TimerRig timers({{2011, 11, 3}, {8, 0, 10}});
        MainWindow &form = timers.start();
        form.hide();
        QCOMPARE(timers.rig.wakeAlarm.moment, (DateTime{{2011, 11, 3}, {8, 1, 0}}));
        timers.rig.addTask("日程", "开会", "1", "2011-11-03", "08:00:20");
        form.AddMaingrid();
        QCOMPARE(timers.rig.wakeAlarm.moment, (DateTime{{2011, 11, 3}, {8, 0, 20}}));
    }

    // The full hour is a whole minute: the chime sounds while hidden.
    void hiddenTheAlarmWakesTheChime()
    {
        TimerRig timers({{2011, 11, 3}, {8, 59, 40}});
        timers.rig.folder.writeFile("Music/Time/9.mp3", "ID3");
        MainWindow &form = timers.start();
        form.settings().hourlyChime = true;
        form.hide();
        QCOMPARE(timers.rig.wakeAlarm.moment, (DateTime{{2011, 11, 3}, {9, 0, 0}}));
        timers.rig.clock.set({{2011, 11, 3}, {9, 0, 0}});
        timers.rig.wakeAlarm.ring();
        QCOMPARE(timers.rig.chimePlayer.played,
            QStringList{QString::fromStdString((timers.rig.folder / "Music/Time/9.mp3").string())});
    }

    void timer2ReturnsToTheFirstPage()
    {
        TimerRig timers({{2011, 11, 3}, {8, 0, 0}});
        MainWindow &form = timers.rig.start();
        form.pages->setCurrentIndex(6);
        form.returnTimer->start();
        QTRY_COMPARE(form.pages->currentIndex(), 0);
        QCOMPARE(form.pages->tabText(0), QStringLiteral("首页"));
        QVERIFY(!form.returnTimer->isActive());
    }
};

QTEST_MAIN(MainWindowTimersTest)
#include "MainWindowTimersTest.moc"
