// Another process (`tockly`, here the rig's second connection) writes to the
// task database while the main window runs: the scan reminds what was added,
// re-times what was changed and silences what was deleted, without a restart;
// hidden in the tray, the wake alarm follows the change with no tick.

#include <QtTest>

#include "MainWindowRig.h"
#include "app/TaskListModel.h"
#include "notify/ReminderPopup.h"
#include "support/StoredRow.h"

using namespace tockly;
using namespace tockly::test;

namespace {

constexpr int kAlarmList = 1;
const Date kDay{2011, 11, 3};

struct ChangesRig {
    MainWindowRig rig;

    ChangesRig()
    {
        rig.clock.set({kDay, {8, 0, 0}});
        rig.makeDatabase();
    }

    std::int64_t addAlarm(const std::string &time) { return rig.addTask("闹钟", "起床", "1", "2011-11-03", time); }

    void scanAt(const TimeOfDay &time) { rig.fire(rig.engine->scanTimer, {kDay, time}); }

    // The popups on screen (one made ready before its second is hidden).
    int popups() const { return static_cast<int>(rig.shownPopups().size()); }

    int alarmsListed() const { return rig.form->kindList(kAlarmList).rowCount(); }
};

}  // namespace

class MainWindowChangesTest final : public QObject {
    Q_OBJECT

private slots:
    void anAlarmAddedOutsideOpensItsPopup()
    {
        ChangesRig changes;
        changes.rig.start();
        QCOMPARE(changes.rig.engine->upcomingCount(), 0);
        changes.addAlarm("08:00:05");
        changes.scanAt({8, 0, 4});
        QCOMPARE(changes.rig.engine->upcomingCount(), 1);
        QCOMPARE(changes.alarmsListed(), 1);
        QCOMPARE(changes.popups(), 0);
        changes.scanAt({8, 0, 5});
        QCOMPARE(changes.popups(), 1);
    }

    // Deleted between two ticks, in the second the task is due: the scan
    // looks at the database before it acts.
    void anAlarmDeletedOutsideIsSilenced()
    {
        ChangesRig changes;
        const std::int64_t id = changes.addAlarm("08:00:05");
        changes.rig.start();
        changes.scanAt({8, 0, 4});
        QCOMPARE(changes.alarmsListed(), 1);
        QVERIFY(changes.rig.database->Delete(id));
        changes.scanAt({8, 0, 5});
        QCOMPARE(changes.popups(), 0);
        QCOMPARE(changes.rig.engine->upcomingCount(), 0);
        QCOMPARE(changes.alarmsListed(), 0);
    }

    void anAlarmMovedOutsideComesAtItsNewSecond()
    {
        ChangesRig changes;
        const std::int64_t id = changes.addAlarm("08:00:05");
        changes.rig.start();
        TaskRecord alarm = tockly::test::StoredRow(changes.rig.database->ReadTask(id)).value();
        alarm.time = "08:00:07";
        alarm.dueText = "2011-11-03 08:00:07";
        changes.rig.database->Update(tockly::TaskFromRecord(alarm));
        changes.scanAt({8, 0, 5});
        QCOMPARE(changes.popups(), 0);
        changes.scanAt({8, 0, 7});
        QCOMPARE(changes.popups(), 1);
    }

    // Hidden, no timer ticks: the write moves the wake alarm by itself.
    void hiddenAWriteOutsideMovesTheWakeAlarm()
    {
        ChangesRig changes;
        changes.rig.clock.set({kDay, {8, 0, 10}});
        MainWindow &form = changes.rig.start();
        form.show();
        form.hide();
        QCOMPARE(changes.rig.wakeAlarm.moment, (DateTime{kDay, {8, 1, 0}}));
        changes.addAlarm("08:00:20");
        // Woken a little before the second, for the popup to be made ready.
        QTRY_COMPARE(changes.rig.wakeAlarm.moment, (DateTime{kDay, {8, 0, 18}}));
        QCOMPARE(changes.alarmsListed(), 1);
    }
};

QTEST_MAIN(MainWindowChangesTest)
#include "MainWindowChangesTest.moc"
