// What another process writes to the task database is noticed: by a check
// (the scan's, every tick) and, with no tick at all, by the watch on the
// database file. The program's own writes are not news.

#include <sqlite3.h>

#include <array>
#include <utility>

#include <QSignalSpy>
#include <QtTest>

#include "engine/TaskChangeWatch.h"
#include "engine/TaskDatabase.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"

using namespace tockly;

namespace {

// A second connection, as `tockly` or any other writer has.
class OtherWriter final {
public:
    explicit OtherWriter(const std::filesystem::path &file) { sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr); }
    ~OtherWriter() { sqlite3_close_v2(m_db); }
    bool exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3 *m_db{nullptr};
};

struct WatchRig {
    test::TempProgramFolder folder;
    std::filesystem::path file{TaskTable::DatabaseFile(folder.path())};
    TaskDatabase database;
    TaskChangeWatch watch{database};
    QSignalSpy changes{&watch, &TaskChangeWatch::changed};

    WatchRig()
    {
        TaskTable::Create(file);
        database.setDatabaseFile(file);
        database.Open();
        database.table()->Insert(tockly::TaskFromRecord(TaskRecord{0, "闹钟", "早", "", "2011-11-03", "2011-11-03 08:00:00", "阳历",
                                                    "1", "08:00:00", "", "0"}));
        watch.start();
    }
};

}  // namespace

class TaskChangeWatchTest final : public QObject {
    Q_OBJECT

private slots:
    // In either journal mode: SQLite keeps the header's change counter,
    // which spares most checks a look through SQLite, only without WAL.
    void eachOutsideWriteIsSeenOnce_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<bool>("wal");
        const std::array<std::pair<const char *, QByteArray>, 5> writes{{
            {"an insert", "INSERT INTO Task (tasktype, taskname) VALUES ('闹钟', '外')"},
            {"a change", "UPDATE Task SET tasktemptime='09:00:00'"},
            {"a title of the same length", "UPDATE Task SET taskname='晚'"},
            {"a delete", "DELETE FROM Task"},
            {"an expiry", "UPDATE Task SET stype='1'"},
        }};
        for (const bool wal : {false, true})
            for (const auto &[name, sql] : writes)
                QTest::addRow("%s%s", name, wal ? ", WAL" : "") << sql << wal;
    }

    void eachOutsideWriteIsSeenOnce()
    {
        QFETCH(QByteArray, sql);
        QFETCH(bool, wal);
        WatchRig rig;
        OtherWriter other(rig.file);
        if (wal) {
            QVERIFY(other.exec("PRAGMA journal_mode=WAL"));
            rig.watch.start();
        }
        QVERIFY(!rig.watch.check());
        QVERIFY(other.exec(sql.constData()));
        QVERIFY(rig.watch.check());
        QCOMPARE(rig.changes.count(), 1);
        QVERIFY(!rig.watch.check());
        QCOMPARE(rig.changes.count(), 1);
    }

    void theProgramsOwnWritesAreNotNews()
    {
        WatchRig rig;
        TaskTable &own = *rig.database.table();
        own.Expire(own.ActiveTasks().at(0).id);
        own.Delete(own.AllTasks().at(0).id);
        QVERIFY(!rig.watch.check());
        QCoreApplication::processEvents();
        QCOMPARE(rig.changes.count(), 0);
    }

    // Hidden in the tray nothing ticks: the write itself brings the news.
    void aWriteIsSeenWithoutATick()
    {
        WatchRig rig;
        OtherWriter other(rig.file);
        QVERIFY(other.exec("DELETE FROM Task"));
        QTRY_COMPARE(rig.changes.count(), 1);
    }

    // A check while another process commits does not wait for it, and does
    // not miss it: it looks again once the lock is gone.
    void aCheckDuringACommitLooksAgain()
    {
        WatchRig rig;
        OtherWriter other(rig.file);
        QVERIFY(other.exec("BEGIN EXCLUSIVE"));
        QVERIFY(other.exec("DELETE FROM Task"));
        QVERIFY(!rig.watch.check());
        QVERIFY(other.exec("COMMIT"));
        QTRY_COMPARE(rig.changes.count(), 1);
        QVERIFY(!rig.watch.check());
    }

    void withoutADatabaseNothingIsNews()
    {
        TaskDatabase database;
        TaskChangeWatch watch(database);
        watch.start();
        QVERIFY(!watch.check());
    }
};

QTEST_GUILESS_MAIN(TaskChangeWatchTest)
#include "TaskChangeWatchTest.moc"
