// The reminder popup made ready before its second: a hidden window, laid out
// and with its native window, and the reminder sound opened, a little before
// a reminder comes due and for nothing else; at the second it shows the due
// task's texts as they are then; it goes when nothing is due soon any more.

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include "MainWindowRig.h"
#include "scheduler/TaskRows.h"
#include "support/StoredRow.h"

using namespace tockly;
using namespace tockly::test;

namespace {

const Date kDay{2011, 11, 3};

struct PreparedRig {
    MainWindowRig rig;
    QString sound;

    PreparedRig()
    {
        rig.clock.set({kDay, {8, 0, 0}});
        rig.makeDatabase();
        rig.folder.writeFile("Music/defult.wav", "RIFF");
        sound = QString::fromStdString((rig.folder / "Music/defult.wav").string());
    }

    std::int64_t addAlarm(const std::string &title, const std::string &time, const std::string &memo = "备注")
    {
        TaskRecord task = MakeTask(0, {"闹钟", "阳历", "1", time.c_str(), "2011-11-03"}, memo.c_str(), "1");
        task.title = title;
        return rig.add(task);
    }

    void scanAt(const TimeOfDay &time) { rig.fire(rig.engine->scanTimer, {kDay, time}); }

    // The popups made and not shown: the one made ready, if any.
    QList<ReminderPopup *> hiddenPopups() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<ReminderPopup *> hidden;
        for (ReminderPopup *popup : rig.form->findChildren<ReminderPopup *>())
            if (!popup->isVisible())
                hidden.append(popup);
        return hidden;
    }
};

}  // namespace

class MainWindowPreparedPopupTest final : public QObject {
    Q_OBJECT

private slots:
    // Two seconds before the alarm its popup is made, laid out and given its
    // native window, hidden, and the sound is opened; at the second that same
    // window shows the alarm and plays the sound; then nothing waits.
    void thePopupIsMadeReadyBeforeItsSecond()
    {
        PreparedRig prepared;
        prepared.addAlarm("起床", "08:00:10", "带上钥匙");
        prepared.rig.start();
        prepared.scanAt({8, 0, 7});
        QVERIFY(prepared.hiddenPopups().isEmpty());
        QVERIFY(prepared.rig.reminderPlayer.prepared.isEmpty());

        prepared.scanAt({8, 0, 8});
        const QList<ReminderPopup *> ready = prepared.hiddenPopups();
        QCOMPARE(ready.size(), 1);
        QVERIFY(ready.front()->testAttribute(Qt::WA_WState_Created));
        QVERIFY(ready.front()->testAttribute(Qt::WA_WState_Polished));
        QCOMPARE(prepared.rig.reminderPlayer.prepared, prepared.sound);
        prepared.scanAt({8, 0, 9});
        QCOMPARE(prepared.hiddenPopups(), ready);
        QVERIFY(prepared.rig.shownPopups().isEmpty());

        const QPointer<ReminderPopup> readyPopup = ready.front();
        prepared.scanAt({8, 0, 10});
        const QList<ReminderPopup *> shown = prepared.rig.shownPopups();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front(), readyPopup.data());
        QCOMPARE(shown.front()->headingLabel->text(), QStringLiteral("[闹钟]起床"));
        QCOMPARE(shown.front()->dueLabel->text(), QStringLiteral("阳历 2011-11-03 08:00:10"));
        QCOMPARE(shown.front()->memoLabel->text(), QStringLiteral("带上钥匙"));
        QCOMPARE(prepared.rig.reminderPlayer.played, QStringList{prepared.sound});
        prepared.scanAt({8, 0, 11});
        QVERIFY(prepared.hiddenPopups().isEmpty());
    }

    // Nothing is made for a task that is not a reminder, nor for a reminder
    // further off than two seconds, nor for one of another day.
    void nothingIsMadeReadyForWhatIsNotDueSoon()
    {
        PreparedRig prepared;
        prepared.rig.addTask("程序", "备份", "1", "2011-11-03", "08:00:10");
        prepared.rig.addTask("关机", "下班", "1", "2011-11-03", "08:00:10");
        prepared.rig.addTask("闹钟", "明天", "1", "2011-11-04", "08:00:10");
        prepared.addAlarm("稍后", "08:00:20");
        prepared.rig.start();
        for (int second = 1; second <= 10; ++second) {
            prepared.scanAt({8, 0, second});
            QVERIFY(prepared.hiddenPopups().isEmpty());
        }
        QVERIFY(prepared.rig.reminderPlayer.prepared.isEmpty());
    }

    // Changed between its making ready and its second, the popup shows the
    // task as changed; moved later or deleted, what was made ready goes at
    // once and nothing shows at the old second.
    void aTaskChangedOrDeletedAfterItsPopupWasMadeReady_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("heading");
        QTest::newRow("renamed") << "renamed" << "[闹钟]早起";
        QTest::newRow("moved later") << "moved" << "";
        QTest::newRow("deleted") << "deleted" << "";
    }

    void aTaskChangedOrDeletedAfterItsPopupWasMadeReady()
    {
        QFETCH(QString, change);
        QFETCH(QString, heading);
        PreparedRig prepared;
        const std::int64_t id = prepared.addAlarm("起床", "08:00:10");
        prepared.rig.start();
        prepared.scanAt({8, 0, 8});
        QCOMPARE(prepared.hiddenPopups().size(), 1);

        TaskRecord alarm = tockly::test::StoredRow(prepared.rig.database->ReadTask(id)).value();
        if (change == QLatin1String("renamed")) {
            alarm.title = "早起";
            prepared.rig.database->Update(tockly::TaskFromRecord(alarm));
        } else if (change == QLatin1String("moved")) {
            alarm.time = "08:05:00";
            alarm.dueText = "2011-11-03 08:05:00";
            prepared.rig.database->Update(tockly::TaskFromRecord(alarm));
        } else {
            QVERIFY(prepared.rig.database->Delete(id));
        }
        // As after an editor's save.
        prepared.rig.engine->reloadGrid();
        QCOMPARE(prepared.hiddenPopups().size(), heading.isEmpty() ? 0 : 1);
        QCOMPARE(prepared.rig.reminderPlayer.prepared.isEmpty(), heading.isEmpty());

        prepared.scanAt({8, 0, 10});
        const QList<ReminderPopup *> shown = prepared.rig.shownPopups();
        QCOMPARE(shown.size(), heading.isEmpty() ? 0 : 1);
        if (!heading.isEmpty())
            QCOMPARE(shown.front()->headingLabel->text(), heading);
    }

    // Twenty reminders of one second: one popup was made ready, all twenty
    // show, each with its own task.
    void twentyRemindersOfOneSecondAllShow()
    {
        PreparedRig prepared;
        for (int number = 1; number <= 20; ++number)
            prepared.addAlarm("响" + std::to_string(number), "08:00:10");
        prepared.rig.start();
        prepared.scanAt({8, 0, 8});
        QCOMPARE(prepared.hiddenPopups().size(), 1);
        prepared.scanAt({8, 0, 10});
        QStringList headings;
        for (const ReminderPopup *popup : prepared.rig.shownPopups())
            headings << popup->headingLabel->text();
        headings.sort();
        QStringList expected;
        for (int number = 1; number <= 20; ++number)
            expected << QStringLiteral("[闹钟]响%1").arg(number);
        expected.sort();
        QCOMPARE(headings, expected);
        QVERIFY(prepared.hiddenPopups().isEmpty());
        QCOMPARE(prepared.rig.reminderPlayer.played.size(), 20);
    }

    // In the tray the wake alarm comes a little before the second too.
    void hiddenThePopupIsMadeReadyAtAWakeBeforeItsSecond()
    {
        PreparedRig prepared;
        prepared.addAlarm("起床", "08:00:10");
        // Past the whole minute, which wakes the scan too.
        prepared.rig.clock.set({kDay, {8, 0, 1}});
        MainWindow &form = prepared.rig.start();
        form.show();
        form.hide();
        QCOMPARE(prepared.rig.wakeAlarm.moment, (DateTime{kDay, {8, 0, 8}}));
        prepared.rig.clock.set({kDay, {8, 0, 8}});
        prepared.rig.wakeAlarm.ring();
        QCOMPARE(prepared.hiddenPopups().size(), 1);
        QCOMPARE(prepared.rig.wakeAlarm.moment, (DateTime{kDay, {8, 0, 10}}));
        prepared.rig.clock.set({kDay, {8, 0, 10}});
        prepared.rig.wakeAlarm.ring();
        QCOMPARE(prepared.rig.shownPopups().size(), 1);
        QCOMPARE(prepared.rig.shownPopups().front()->headingLabel->text(), QStringLiteral("[闹钟]起床"));
    }
};

QTEST_MAIN(MainWindowPreparedPopupTest)
#include "MainWindowPreparedPopupTest.moc"
