// Every write of the one task writer lands in the table and is told once,
// naming its kind; a refusal or a failure writes nothing and tells nothing.

#include <sqlite3.h>

#include <QSignalSpy>
#include <QtTest>

#include "engine/TaskDatabase.h"
#include "engine/TaskWrites.h"
#include "store/TaskTable.h"
#include "support/FakeClock.h"
#include "support/TempProgramFolder.h"

using namespace tockly;

namespace {

// Builds a task for 5 November 2011 at 08:00 that repeats once unless told otherwise. A Program
// task gets "/bin/true" as its memo and every other kind gets "备注".
Task MakeTask(TaskKind kind, const std::string &title, Repeat repeat = Repeat::Once)
{
    Task task;
    task.kind = kind;
    task.title = title;
    task.memo = kind == TaskKind::Program ? "/bin/true" : "备注";
    task.date = Date{2011, 11, 5};
    task.time = TimeOfDay{8, 0, 0};
    task.repeat = repeat;
    task.runMode = RunMode::Normal;
    return task;
}

// Members are built in the order declared. The file comes from the folder, the writer's lambda
// reads `database` through `this`, and the spy needs `writes` to exist first.
struct WritesRig {
    test::TempProgramFolder folder;
    std::filesystem::path file{TaskTable::DatabaseFile(folder.path())};
    test::FakeClock clock;
    TaskDatabase database;
    // The writer gets a function that returns the table, not the table itself. A second writer
    // below passes one that returns nullptr.
    TaskWrites writes{[this] { return database.table(); }, clock};
    QSignalSpy changes{&writes, &TaskWrites::changed};

    WritesRig()
    {
        TaskTable::Create(file);
        database.setDatabaseFile(file);
        database.Open();
    }
    // This dereferences the table unchecked, so it is only valid after Open in the constructor.
    TaskTable &table() { return *database.table(); }
    // Inserts straight into the table and bypasses the writer, so no change is told; it returns
    // the new row's id.
    std::int64_t stored(TaskKind kind, const std::string &title) { return table().Insert(MakeTask(kind, title)); }
    // The one change told since the last look.
    TaskChange told()
    {
        // Warns rather than fails when the count is not one. With none told it returns a default
        // TaskChange, and clearing means each call sees only changes since the previous one.
        if (changes.count() != 1)
            qWarning("%d changes told, one expected", static_cast<int>(changes.count()));
        const TaskChange change = changes.isEmpty() ? TaskChange{} : changes.takeFirst().at(0).value<TaskChange>();
        changes.clear();
        return change;
    }
};

}  // namespace


class TaskWritesTest final : public QObject {
    Q_OBJECT

private slots:
    void eachWriteIsToldOnceWithItsKind()
    {
        WritesRig rig;
        const std::int64_t alarm = rig.stored(TaskKind::Alarm, "起床");
        const std::int64_t program = rig.stored(TaskKind::Program, "备份");
        const std::int64_t shutdown = rig.stored(TaskKind::Shutdown, "关机");

        // Passing std::nullopt as the id saves a new task, and saved.id names the row it wrote.
        const TaskSaveResult saved = rig.writes.save(MakeTask(TaskKind::Countdown, "开会"), std::nullopt);
        QVERIFY(saved.saved);
        QCOMPARE(rig.told().kinds, TaskChange::Of(TaskKind::Countdown).kinds);
        QCOMPARE(rig.table().ReadTask(saved.id)->title, std::string("开会"));

        Task changed = MakeTask(TaskKind::Alarm, "起床了");
        changed.id = alarm;
        // Passing an existing id updates that row in place.
        QVERIFY(rig.writes.save(changed, alarm).saved);
        QCOMPARE(rig.told().kinds, TaskChange::Of(TaskKind::Alarm).kinds);
        QCOMPARE(rig.table().ReadTask(alarm)->title, std::string("起床了"));

        QVERIFY(rig.writes.expire(program, TaskKind::Program));
        QCOMPARE(rig.told().kinds, TaskChange::Of(TaskKind::Program).kinds);
        QVERIFY(!rig.table().ReadTask(program)->active);

        rig.writes.snooze(shutdown, MakeTask(TaskKind::Shutdown, "关机"));
        QCOMPARE(rig.told().kinds, TaskChange::Of(TaskKind::Shutdown).kinds);
        QVERIFY(!rig.table().ReadTask(shutdown)->active);
        // Snooze leaves the original row inactive and adds an active one. The new countdown, the
        // changed alarm and the new shutdown make 3, since the program task is expired.
        QCOMPARE(rig.table().ActiveTasks().size(), std::size_t{3});

        Task deleting = MakeTask(TaskKind::Alarm, "起床了");
        deleting.id = alarm;
        rig.writes.remove(deleting);
        const TaskChange removed = rig.told();
        // A removal tells only the removed task's kind, and does not mark it as written outside.
        QVERIFY(removed.has(TaskKind::Alarm) && !removed.has(TaskKind::Schedule) && !removed.outside);
        QVERIFY(!rig.table().ReadTask(alarm));

        // A task gone already is expired without a failure: the lists still showed it.
        QVERIFY(rig.writes.expire(alarm, TaskKind::Alarm));
        QCOMPARE(rig.told().kinds, TaskChange::Of(TaskKind::Alarm).kinds);

        // An outside write is told with `outside` set and every kind in kTaskKinds.
        rig.writes.writtenOutside();
        const TaskChange outside = rig.told();
        QVERIFY(outside.outside);
        for (const KindDescriptor &kind : kTaskKinds)
            QVERIFY(outside.has(kind.kind));
    }

    void aRefusalOrAFailureWritesNothingAndTellsNothing()
    {
        WritesRig rig;
        const std::int64_t once = rig.stored(TaskKind::Alarm, "早");

        // The editors' refusal: no title.
        const TaskSaveResult refused = rig.writes.save(MakeTask(TaskKind::Alarm, ""), std::nullopt);
        QVERIFY(!refused.saved);
        QVERIFY(!refused.message.empty());

        // Another connection takes the table away: every statement fails.
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(rig.file.c_str(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "DROP TABLE Task", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        // The failures surface differently: expire returns false while snooze throws
        // DatabaseError.
        QVERIFY(!rig.writes.expire(once, TaskKind::Alarm));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rig.writes.snooze(once, MakeTask(TaskKind::Alarm, "早")));
        // Neither the refusal nor the failed statements told a change.
        QCOMPARE(rig.changes.count(), 0);

        // No database open: nothing to write to.
        TaskWrites none{[] { return nullptr; }, rig.clock};
        QSignalSpy noneChanges{&none, &TaskWrites::changed};
        QVERIFY(!none.expire(once, TaskKind::Alarm));
        QVERIFY(!none.save(MakeTask(TaskKind::Alarm, "早"), std::nullopt).saved);
        // With no table, expire and save report failure through their results, but remove throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, none.remove(MakeTask(TaskKind::Alarm, "早")));
        QCOMPARE(noneChanges.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TaskWritesTest)
#include "TaskWritesTest.moc"
