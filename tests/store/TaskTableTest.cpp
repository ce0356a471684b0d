/*
 * Tests TaskTable, the SQLite store of task rows in the program folder's database file. It covers
 * creating and opening the file, typed inserts and updates for each kind, expiring, snoozing,
 * deleting, listing by status and kind, and the title lookup. Each fixture test creates a fresh
 * file and opens one TaskTable on it. OtherConnection plays a second writer on the same file, to
 * lock, alter or watch it. Tests that fork first release the fixture's table, so each process
 * opens a connection of its own. DataVersion and ChangeCounter are checked as ways to notice
 * commits made elsewhere.
 */
#include "store/TaskTable.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "support/TempProgramFolder.h"
#include "support/StoredRow.h"

namespace tockly {
namespace {

// A daily row (repeat code 3) on the Gregorian calendar with a fixed date, time and due text. It
// leaves id, run mode and status as TaskRecord sets them, so tests compare only what the table
// fills in.
TaskRecord reminder(std::string kind, std::string title, std::string memo = "memo")
{
    TaskRecord task;
    task.kind = std::move(kind);
    task.title = std::move(title);
    task.memo = std::move(memo);
    task.date = "2011-11-03";
    task.dueText = "每天 08:05:09";
    task.calendar = "阳历";
    task.repeat = "3";
    task.time = "08:05:09";
    return task;
}

// Executes SQL on a second connection of its own, as another process would.
class OtherConnection final {
public:
    explicit OtherConnection(const std::filesystem::path &file)
    {
        // Opening with CREATE lets the open-failure cases build a database from nothing. A failed
        // open only records a test failure and leaves m_db for close_v2.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    }
    ~OtherConnection() { sqlite3_close_v2(m_db); }
    void exec(const std::string &sql)
    {
        // An ASSERT inside a void member returns from exec only, so the calling test carries on
        // after a failed statement.
        ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

private:
    sqlite3 *m_db{nullptr};
};

class TaskTableTest : public ::testing::Test {
protected:
    TaskTableTest()
    {
        TaskTable::Create(m_file);
        m_table = TaskTable::Open(m_file);
    }
    test::TempProgramFolder m_folder;
    // Built from m_folder, so m_folder must be declared before it.
    std::filesystem::path m_file{TaskTable::DatabaseFile(m_folder.path())};
    std::unique_ptr<TaskTable> m_table;
};

TEST_F(TaskTableTest, InsertWithoutStatusIsActive)
{
    const std::int64_t id = m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "起床")));
    // Rows are taken through StoredRow so that they compare with the texts that were inserted.
    const std::vector<TaskRecord> active = tockly::test::StoredRows(m_table->ActiveTasks());
    ASSERT_EQ(active.size(), 1u);
    TaskRecord expected = reminder("闹钟", "起床");
    expected.id = id;
    EXPECT_EQ(active[0], expected);
    // An insert leaves the task active, stored as status 0.
    EXPECT_EQ(active[0].status, "0");
}

TEST_F(TaskTableTest, TextsRoundTripUnchanged)
{
    struct Case {
        const char *name;
        std::string text;
    };
    // Quotes, SQL fragments, backslashes, line ends and a long text must all come back byte for
    // byte, so none of them is read as part of a statement.
    const Case cases[] = {
        {"single quote", "it's O'Brien''s"},
        {"statement breaker", "x'); DROP TABLE Task; --"},
        {"semicolon and comment", "a; b -- c /* d */"},
        {"double quote and backslash", "\"C:\\Program Files\\a.exe\""},
        {"lines kept", "第一行\r\n第二行\n"},
        {"ten thousand characters", std::string(10000, 'q') + "'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskRecord task = reminder("日程", c.text, c.text);
        task.id = m_table->Insert(tockly::TaskFromRecord(task));
        EXPECT_EQ(tockly::test::StoredRow(m_table->ReadTask(task.id)), task);

        // The program shares the text but adds a mark to its title, and it also sets a run mode,
        // which only a program stores.
        TaskRecord program = reminder("程序", c.text + "!", c.text);
        program.runMode = "2";
        program.id = m_table->Insert(tockly::TaskFromRecord(program));
        EXPECT_EQ(tockly::test::StoredRow(m_table->ReadTask(program.id)), program);

        program.title = c.text + "?";
        program.memo = c.text + c.text;
        // The update rewrites title and memo in place, keeping the id.
        m_table->Update(tockly::TaskFromRecord(program));
        EXPECT_EQ(tockly::test::StoredRow(m_table->ReadTask(program.id)), program);
        // The schedule inserted first still holds the plain text as its title.
        EXPECT_TRUE(m_table->TitleTaken("日程", c.text));
    }
    // Two rows per case: the schedule and the program.
    EXPECT_EQ(m_table->AllTasks().size(), 2 * std::size(cases));
}

TEST_F(TaskTableTest, TitleCheckCoversActiveAndExpiredOfTheSameKindOnly)
{
    m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "active")));
    m_table->Expire(m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "expired"))));
    EXPECT_TRUE(m_table->TitleTaken("闹钟", "active"));
    EXPECT_TRUE(m_table->TitleTaken("闹钟", "expired"));
    EXPECT_FALSE(m_table->TitleTaken("日程", "active"));
    // The title check is exact: a title differing only in letter case is not taken.
    EXPECT_FALSE(m_table->TitleTaken("闹钟", "Active"));
}

TEST_F(TaskTableTest, EachFormWritesItsColumns)
{
    TaskRecord shutdown = reminder("关机", "下班关机", "not stored");
    shutdown.runMode = "3";
    // A shutdown stores neither the memo nor the run mode it was given.
    shutdown.id = m_table->Insert(tockly::TaskFromRecord(shutdown));
    TaskRecord expected = shutdown;
    expected.memo.clear();
    expected.runMode.clear();
    EXPECT_EQ(tockly::test::StoredRow(m_table->ReadTask(shutdown.id)), expected);

    // A change rewrites the editable columns and keeps the ones it does not name.
    m_table->Expire(shutdown.id);
    shutdown.title = "改";
    shutdown.repeat = "1";
    shutdown.calendar = "农历";
    shutdown.date = "2012-04-01";
    shutdown.time = "23:00:00";
    shutdown.dueText = "2012-04-01 23:00:00";
    // The update keeps memo and run mode empty for a shutdown, while every other changed column is
    // written.
    m_table->Update(tockly::TaskFromRecord(shutdown));
    expected = shutdown;
    expected.memo.clear();
    expected.runMode.clear();
    EXPECT_EQ(tockly::test::StoredRow(m_table->ReadTask(shutdown.id)), expected);

    TaskRecord alarm = reminder("闹钟", "a");
    alarm.id = m_table->Insert(tockly::TaskFromRecord(alarm));
    m_table->Expire(alarm.id);
    EXPECT_FALSE(m_table->ReadTask(alarm.id)->active);
    alarm.memo = "new memo";
    m_table->Update(tockly::TaskFromRecord(alarm));
    // The alarm expected here still has the active status set at insert, and the update wrote it
    // again after the expiry.
    EXPECT_EQ(tockly::test::StoredRow(m_table->ReadTask(alarm.id)), alarm) << "a change makes an expired task active";
}

TEST_F(TaskTableTest, SnoozeExpiresAOneTimeTaskAndInsertsItsCopy)
{
    const std::int64_t once = m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "once")));
    const std::int64_t daily = m_table->Insert(tockly::TaskFromRecord(reminder("日程", "daily")));
    TaskRecord copy = reminder("闹钟", "once", "带伞");
    copy.repeat = "1";
    // Snooze with an id expires that task and inserts the copy, returning the copy's id.
    copy.id = m_table->Snooze(once, TaskFromRecord(copy));
    EXPECT_FALSE(m_table->ReadTask(once)->active);
    EXPECT_EQ(tockly::test::StoredRow(m_table->ReadTask(copy.id)), copy);

    // A repeating task keeps its place; only the copy is added.
    const std::int64_t dailyCopy = m_table->Snooze(std::nullopt, TaskFromRecord(reminder("日程", "daily")));
    EXPECT_TRUE(m_table->ReadTask(daily)->active);
    EXPECT_TRUE(m_table->ReadTask(dailyCopy)->active);

    // A shutdown copy is written as a shutdown: no memo.
    const std::int64_t shutdown = m_table->Insert(tockly::TaskFromRecord(reminder("关机", "off")));
    // The memo given to the copy is dropped because the copy is a shutdown.
    const std::int64_t shutdownCopy = m_table->Snooze(shutdown, TaskFromRecord(reminder("关机", "off", "not stored")));
    EXPECT_FALSE(m_table->ReadTask(shutdown)->active);
    EXPECT_EQ(m_table->ReadTask(shutdownCopy)->memo, "");
}

TEST_F(TaskTableTest, SnoozeWhoseCopyIsRefusedLeavesTheTaskActive)
{
    const std::int64_t once = m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "once")));
    const std::int64_t shutdown = m_table->Insert(tockly::TaskFromRecord(reminder("关机", "off")));
    {
        OtherConnection other(m_file);
        // The trigger, made by another connection, makes every insert into Task fail.
        other.exec("CREATE TRIGGER refuse BEFORE INSERT ON Task BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    // Both snoozes throw, and each original stays active, so the expiry is undone when the insert
    // of the copy fails.
    EXPECT_THROW(m_table->Snooze(once, TaskFromRecord(reminder("闹钟", "once"))), DatabaseError);
    EXPECT_THROW(m_table->Snooze(shutdown, TaskFromRecord(reminder("关机", "off"))), DatabaseError);
    EXPECT_TRUE(m_table->ReadTask(once)->active);
    EXPECT_TRUE(m_table->ReadTask(shutdown)->active);
    EXPECT_EQ(m_table->AllTasks().size(), 2u);

    // Nothing is left open: another process can write, and so can a later snooze.
    {
        OtherConnection other(m_file);
        other.exec("DROP TRIGGER refuse");
    }
    // Once the trigger is gone, the same snooze succeeds: the earlier failure left no transaction
    // or lock behind.
    m_table->Snooze(once, TaskFromRecord(reminder("闹钟", "once")));
    EXPECT_FALSE(m_table->ReadTask(once)->active);
    EXPECT_EQ(m_table->AllTasks().size(), 3u);
}

// Each kind's row holds only its own columns: a shutdown stores no memo, only
// a program stores its run mode; a task of no known kind is never written.
TEST_F(TaskTableTest, TypedTasksGoThroughTheirKindsStatements)
{
    for (const KindDescriptor &descriptor : kTaskKinds) {
        SCOPED_TRACE(std::string(descriptor.storedName));
        Task task;
        task.kind = descriptor.kind;
        task.title = "typed";
        task.memo = "m";
        task.date = Date{2011, 11, 3};
        task.time = TimeOfDay{8, 5, 9};
        task.repeat = Repeat::Daily;
        task.runMode = RunMode::Maximised;
        // A Task is inserted directly, without a TaskRecord, so the kind's own statements decide
        // which columns are written.
        task.id = m_table->Insert(task);
        const TaskRecord inserted = *tockly::test::StoredRow(m_table->ReadTask(task.id));
        EXPECT_EQ(inserted.kind, descriptor.storedName);
        EXPECT_EQ(inserted.memo, descriptor.memo == MemoUse::None ? "" : "m");
        EXPECT_EQ(inserted.runMode, descriptor.kind == TaskKind::Program ? "3" : "");
        // The due text is computed from the daily repeat and the time, since the task carries
        // none.
        EXPECT_EQ(inserted.dueText, "每天 08:05:09");
        task.title = "changed";
        m_table->Update(task);
        EXPECT_EQ(m_table->ReadTask(task.id)->title, "changed");
    }
    // A kind text outside kTaskKinds reads as no kind, and inserting such a task throws.
    Task unknown = TaskFromRecord(reminder("备忘", "odd"));
    EXPECT_THROW(m_table->Insert(unknown), DatabaseError);
}

TEST_F(TaskTableTest, ChangeOfAMissingTaskFails)
{
    TaskRecord task = reminder("闹钟", "gone");
    task.id = 42;
    // An update whose id matches no row throws instead of inserting.
    EXPECT_THROW(m_table->Update(tockly::TaskFromRecord(task)), DatabaseError);
    EXPECT_TRUE(m_table->AllTasks().empty());
}

TEST_F(TaskTableTest, KindListByStatusAndKindNewestFirst)
{
    const std::int64_t a = m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "a")));
    const std::int64_t b = m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "b")));
    const std::int64_t c = m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "c")));
    m_table->Insert(tockly::TaskFromRecord(reminder("日程", "other kind")));
    m_table->Expire(b);

    auto ids = [](const std::vector<TaskRecord> &records) {
        std::vector<std::int64_t> result;
        for (const TaskRecord &record : records)
            result.push_back(record.id);
        return result;
    };
    // KindList takes a status number and then a kind number. Here kind 1 lists the alarms: status
    // 0 gives the active ones with the newest id first, and status 1 gives the expired one.
    EXPECT_EQ(ids(tockly::test::StoredRows(m_table->KindList(0, 1))), (std::vector<std::int64_t>{c, a}));
    EXPECT_EQ(ids(tockly::test::StoredRows(m_table->KindList(1, 1))), (std::vector<std::int64_t>{b}));
    EXPECT_TRUE(m_table->KindList(1, 0).empty());
    EXPECT_TRUE(m_table->KindList(0, 5).empty());
    // Kind 5 and status 2 match no row and give an empty list.
    EXPECT_TRUE(m_table->KindList(2, 1).empty());
}

TEST_F(TaskTableTest, DeleteRemovesOneRow)
{
    const std::int64_t keep = m_table->Insert(tockly::TaskFromRecord(reminder("日程", "keep")));
    const std::int64_t drop = m_table->Insert(tockly::TaskFromRecord(reminder("日程", "drop")));
    EXPECT_TRUE(m_table->Delete(drop));
    // Delete reports whether a row went away, so a second delete of the same id gives false.
    EXPECT_FALSE(m_table->Delete(drop));
    EXPECT_FALSE(m_table->ReadTask(drop).has_value());
    ASSERT_EQ(m_table->AllTasks().size(), 1u);
    EXPECT_EQ(m_table->AllTasks()[0].id, keep);
}

TEST_F(TaskTableTest, LockedDatabaseFailsTheWriteAndKeepsTheData)
{
    // Reopened with a 20 ms lock wait, so that blocked writes give up quickly.
    m_table = TaskTable::Open(m_file, std::chrono::milliseconds(20));
    const std::int64_t id = m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "before")));
    {
        OtherConnection other(m_file);
        // The other connection holds the write lock with an uncommitted insert, so both Insert and
        // Expire throw after the wait.
        other.exec("BEGIN IMMEDIATE");
        other.exec("INSERT INTO Task (tasktype, taskname) VALUES ('闹钟', 'uncommitted')");
        EXPECT_THROW(m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "blocked"))), DatabaseError);
        EXPECT_THROW(m_table->Expire(id), DatabaseError);
        other.exec("ROLLBACK");
    }
    // After the rollback only the first row exists, still active, and the next insert succeeds.
    const std::vector<TaskRecord> all = tockly::test::StoredRows(m_table->AllTasks());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].title, "before");
    EXPECT_EQ(all[0].status, "0");
    m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "after")));
    EXPECT_EQ(m_table->AllTasks().size(), 2u);
}

TEST_F(TaskTableTest, CommittedRowSurvivesAKilledProcess)
{
    // Releases the parent's connection before forking, so the child opens its own and none is
    // shared across processes.
    m_table.reset();
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child commits one insert and is then killed with no cleanup at all; the committed
        // row must already be on disk.
        TaskTable::Open(m_file)->Insert(tockly::TaskFromRecord(reminder("闹钟", "survivor")));
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child died from the signal and did not exit normally.
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<TaskRecord> all = tockly::test::StoredRows(TaskTable::Open(m_file)->AllTasks());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].title, "survivor");
}

TEST_F(TaskTableTest, DataVersionChangesForOtherWritersOnly)
{
    const std::optional<std::int64_t> start = m_table->DataVersion();
    ASSERT_TRUE(start);
    EXPECT_EQ(m_table->DataVersion(), start) << "nothing changed";
    const std::int64_t own = m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "own")));
    m_table->Expire(own);
    // Inserts and updates made through this connection leave the value unchanged; only commits
    // from other connections move it.
    EXPECT_EQ(m_table->DataVersion(), start) << "this connection's writes are its own";

    OtherConnection other(m_file);
    other.exec("DELETE FROM Task WHERE id=" + std::to_string(own));
    const std::optional<std::int64_t> afterDelete = m_table->DataVersion();
    EXPECT_NE(afterDelete, start);
    // With no further commits, reading again gives the same value.
    EXPECT_EQ(m_table->DataVersion(), afterDelete);
    other.exec("INSERT INTO Task (tasktype, taskname) VALUES ('闹钟', 'outside')");
    EXPECT_NE(m_table->DataVersion(), afterDelete);
}

TEST_F(TaskTableTest, DataVersionDoesNotWaitForACommitAndWritersStillDo)
{
    OtherConnection other(m_file);
    // An exclusive lock makes the file unreadable to others; DataVersion returns none at once
    // instead of waiting.
    other.exec("BEGIN EXCLUSIVE");
    other.exec("INSERT INTO Task (tasktype, taskname) VALUES ('闹钟', 'committing')");
    EXPECT_EQ(m_table->DataVersion(), std::nullopt);
    // The writer after it waits for the lock again: the commit comes later
    // from another thread, and the insert succeeds.
    std::thread committer([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    // The insert waits for the lock with Open's default wait, which must outlast the 300 ms before
    // the commit.
    EXPECT_NO_THROW(m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "waited"))));
    committer.join();
    // Two rows: the other connection's committed insert and this one.
    EXPECT_EQ(m_table->AllTasks().size(), 2u);
    EXPECT_TRUE(m_table->DataVersion());
}

// The header's change counter moves with every commit, whoever makes it, and
// only then; in WAL mode SQLite stops keeping it and there is none.
TEST_F(TaskTableTest, ChangeCounterMovesWithEveryCommitAndIsNoneInWalMode)
{
    const std::optional<std::uint32_t> start = m_table->ChangeCounter();
    ASSERT_TRUE(start);
    m_table->AllTasks();
    // Reading through the table commits nothing, so the counter stays.
    EXPECT_EQ(m_table->ChangeCounter(), start) << "a read is no commit";
    const std::int64_t own = m_table->Insert(tockly::TaskFromRecord(reminder("闹钟", "own")));
    const std::optional<std::uint32_t> afterOwn = m_table->ChangeCounter();
    // The counter moves on this connection's own commit, unlike DataVersion.
    EXPECT_NE(afterOwn, start) << "this connection's commit";

    OtherConnection other(m_file);
    // A title of the same length: the file's size stays, the counter does not.
    other.exec("UPDATE Task SET taskname='owN' WHERE id=" + std::to_string(own));
    const std::optional<std::uint32_t> afterOther = m_table->ChangeCounter();
    EXPECT_NE(afterOther, afterOwn) << "another connection's commit";

    // After the other connection switches the file to WAL mode, the header counter is no longer
    // read as valid.
    other.exec("PRAGMA journal_mode=WAL");
    EXPECT_EQ(m_table->ChangeCounter(), std::nullopt);
    other.exec("DELETE FROM Task");
    EXPECT_NE(m_table->DataVersion(), std::nullopt) << "WAL mode is read through SQLite";
}

// Several processes writing at once, as the program, `tockly` and a sync do:
// every insert and snooze waits its turn, none fails and no row is lost.
TEST_F(TaskTableTest, ConcurrentWritersInSeveralProcessesLoseNoRow)
{
    // Releases the fixture's connection so that only the forked writers use the file while they
    // run.
    m_table.reset();
    constexpr int kWriters = 4;
    constexpr int kRowsEach = 25;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            try {
                // Each child opens with kCommandLockWait, so a writer waits for the others' locks
                // instead of failing.
                const std::unique_ptr<TaskTable> table = TaskTable::Open(m_file, TaskTable::kCommandLockWait);
                for (int row = 0; row < kRowsEach; ++row) {
                    const std::int64_t id = table->Insert(tockly::TaskFromRecord(reminder("闹钟", std::to_string(writer))));
                    // Rows 0, 5, 10, 15 and 20 are snoozed, which is five snoozes per writer, each
                    // expiring its row and adding a copy.
                    if (row % 5 == 0)
                        table->Snooze(id, TaskFromRecord(reminder("闹钟", std::to_string(writer))));
                }
                ::_exit(0);
            } catch (const std::exception &) {
                ::_exit(1);
            }
        }
        writers.push_back(child);
    }
    for (const pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    const std::vector<TaskRecord> all = tockly::test::StoredRows(TaskTable::Open(m_file)->AllTasks());
    // 4 writers × (25 inserts + 5 copies) = 120 rows, of which 4 × 5 = 20 are the expired snoozed
    // rows with status 1.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kWriters * (kRowsEach + kRowsEach / 5)));
    EXPECT_EQ(std::ranges::count(all, std::string("1"), &TaskRecord::status), kWriters * kRowsEach / 5);
}

TEST(TaskTableCreate, RefusesAnExistingFile)
{
    test::TempProgramFolder folder;
    // A file that is not SQLite sits at the database path, which lies under LData.
    folder.writeFile("LData/QXData.mdb", "keep me");
    EXPECT_THROW(TaskTable::Create(TaskTable::DatabaseFile(folder.path())), DatabaseError);
    EXPECT_EQ(folder.readFile("LData/QXData.mdb"), "keep me");
    // Create throws, leaves the file's bytes as they were, and adds no other file, such as a
    // journal, beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "LData"), {}), 1);
}

TEST(TaskTableOpen, FailsWithoutATaskDatabaseAndCreatesNothing)
{
    struct Case {
        const char *name;
        void (*prepare)(const std::filesystem::path &file);
    };
    // Each case prepares the database path in a different broken way; Open must throw a
    // DatabaseError naming the file and must neither create nor remove it.
    const Case cases[] = {
        {"missing file", [](const std::filesystem::path &) {}},
        {"garbage", [](const std::filesystem::path &file) { std::ofstream(file) << std::string(4096, 'x'); }},
        {"empty file", [](const std::filesystem::path &file) { std::ofstream{file}; }},
        {"folder", [](const std::filesystem::path &file) { std::filesystem::create_directory(file); }},
        {"no table Task",
            [](const std::filesystem::path &file) { OtherConnection(file).exec("CREATE TABLE Other (x)"); }},
        {"Task without stype",
            [](const std::filesystem::path &file) {
                // A Task table lacking the stype column, which Open must refuse.
                OtherConnection(file).exec("CREATE TABLE Task (id INTEGER PRIMARY KEY, tasktype, taskname, taskmemo, "
                                           "taskdate, tasktime, tasktimetype, xhtype, tasktemptime, Exetype)");
            }},
        {"damaged page",
            [](const std::filesystem::path &file) {
                TaskTable::Create(file);
                {
                    const auto table = TaskTable::Open(file);
                    // Fifty rows with 500-character memos make the file span many pages beyond the
                    // first.
                    for (int i = 0; i < 50; ++i)
                        table->Insert(tockly::TaskFromRecord(reminder("日程", std::to_string(i), std::string(500, 'm'))));
                }
                // Everything after the first page overwritten, as by a torn copy.
             const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
             std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(4096);
             bytes << std::string(size - 4096, '\x5a');
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder folder;
        const std::filesystem::path file = TaskTable::DatabaseFile(folder.path());
        c.prepare(file);
        const bool existed = std::filesystem::exists(file);
        try {
            TaskTable::Open(file);
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError &error) {
            // The error must name the file that failed to open.
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
        // Open neither created a missing file nor removed an existing one.
        EXPECT_EQ(std::filesystem::exists(file), existed);
    }
}

}  // namespace
}  // namespace tockly
