// What the main window shows of the engine's timers at fake-clock moments:
// the status bar (clockTimer), the countdown list's time left
// (countdownTimer); and its own return to "首页" (returnTimer).

#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "MainWindowRig.h"
#include "app/TaskListModel.h"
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
        QCOMPARE(ReturnTimer(form)->timerType(), Qt::PreciseTimer);
    }

    void statusBarPanels()
    {
        TimerRig timers({{2013, 1, 24}, {8, 30, 15}});
        timers.rig.addTask("闹钟", "起床", "3");
        timers.rig.addTask("关机", "下班", "3");
        timers.start();
        timers.rig.clock.setTickCount((2 * 3600 + 3 * 60 + 4) * 1000 + 999);
        timers.fire(timers.rig.engine->clockTimer, {{2013, 1, 24}, {8, 30, 15}});
        QCOMPARE(timers.panel(0), QStringLiteral("现在时间:2013-01-24 08:30:15"));
        QCOMPARE(timers.panel(1), QStringLiteral("系统已运行：0天2小时3分4秒"));
        QCOMPARE(timers.panel(2), QStringLiteral("最近任务数量:2 个"));

        // The count follows the grid's reloads.
        timers.rig.database->Expire(timers.rig.database->ActiveTasks().front().id);
        timers.rig.engine->reloadGrid();
        timers.fire(timers.rig.engine->clockTimer, {{2013, 1, 24}, {8, 30, 16}});
        QCOMPARE(timers.panel(0), QStringLiteral("现在时间:2013-01-24 08:30:16"));
        QCOMPARE(timers.panel(2), QStringLiteral("最近任务数量:1 个"));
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
        timers.start();
        QCOMPARE(timers.timeLeft(), (QStringList{QStringLiteral("3天1:29:45"), QStringLiteral("09:29:45"),
                                        QStringLiteral("已经完成"), QString()}));
        timers.fire(timers.rig.engine->countdownTimer, {{2013, 1, 24}, {8, 30, 16}});
        QCOMPARE(timers.timeLeft(), (QStringList{QStringLiteral("3天1:29:44"), QStringLiteral("09:29:44"),
                                        QStringLiteral("已经完成"), QString()}));
        timers.fire(timers.rig.engine->countdownTimer, {{2013, 1, 24}, {18, 0, 0}});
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
        broken.dueText = "下周一";
        timers.rig.add(broken);
        timers.rig.add(MakeTask(0, {"计时", "阳历", "1", "10:00:00", "2013-01-27"}));
        MessageRecorder messages;
        timers.start();
        timers.fire(timers.rig.engine->countdownTimer, {{2013, 1, 24}, {8, 30, 15}});
        timers.rig.clock.setTickCount(10000);
        timers.fire(timers.rig.engine->countdownTimer, {{2013, 1, 24}, {8, 30, 16}});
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
        timers.fire(timers.rig.engine->clockTimer, {{2013, 1, 24}, {8, 30, 16}});
        timers.fire(timers.rig.engine->countdownTimer, {{2013, 1, 24}, {8, 30, 16}});
        QCOMPARE(timers.panel(0), QStringLiteral("现在时间:2013-01-24 08:30:15"));
        QCOMPARE(timers.timeLeft(), QStringList{QStringLiteral("3天1:29:45")});

        timers.rig.clock.set({{2013, 1, 24}, {8, 30, 20}});
        form.show();
        QCOMPARE(timers.panel(0), QStringLiteral("现在时间:2013-01-24 08:30:20"));
        QCOMPARE(timers.timeLeft(), QStringList{QStringLiteral("3天1:29:40")});
    }

    void timer2ReturnsToTheFirstPage()
    {
        TimerRig timers({{2011, 11, 3}, {8, 0, 0}});
        MainWindow &form = timers.rig.start();
        Pages(form)->setCurrentIndex(6);
        ReturnTimer(form)->start();
        QTRY_COMPARE(Pages(form)->currentIndex(), 0);
        QCOMPARE(Pages(form)->tabText(0), QStringLiteral("首页"));
        QVERIFY(!ReturnTimer(form)->isActive());
    }
};

QTEST_MAIN(MainWindowTimersTest)
#include "MainWindowTimersTest.moc"
