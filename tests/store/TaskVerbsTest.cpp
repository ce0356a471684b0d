// Runs the built tockly command on temporary program folders.

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/ScopedEnvironment.h"
#include "support/TempProgramFolder.h"
#include "support/ToolRun.h"
#include "support/StoredRow.h"

namespace tockly {
namespace {

using Outcome = test::ToolRun;

// Puts the TOCKLY_CLI path in front as the program argument, then runs the whole list through
// RunTool with the given folder. The result carries the exit code, stdout and stderr.
Outcome tockly(const test::TempProgramFolder &folder, std::vector<std::string> args)
{
    args.insert(args.begin(), TOCKLY_CLI);
    return test::RunTool(folder, std::move(args));
}

class TaskVerbsTest : public ::testing::Test {
protected:
    // Each test starts with an empty task database, because list, delete and add exit 1 on a
    // folder without one, as the no-database test below shows.
    TaskVerbsTest() { TaskTable::Create(m_file); }

    Outcome run(std::vector<std::string> args)
    {
        // The folder option goes right after the verb, so args must hold at least the verb. For
        // example, {"list"} becomes {TOCKLY_CLI, "list", "--folder", path} once tockly adds the
        // program.
        args.insert(args.begin() + 1, {"--folder", m_folder.path().string()});
        return tockly(m_folder, std::move(args));
    }

    std::int64_t add(const std::string &kind, const std::string &title)
    {
        const Outcome added
            = run({"add", "--kind", kind, "--title", title, "--date", "2099-12-31", "--time", "08:00:00"});
        EXPECT_EQ(added.exit, 0) << added.err;
        return std::stoll(added.out);
    }

    test::TempProgramFolder m_folder;
    // Declared after m_folder, so this member is set from a folder that already exists.
    std::filesystem::path m_file{TaskTable::DatabaseFile(m_folder.path())};
};

TEST_F(TaskVerbsTest, AddListAndDelete)
{
    // The title's quote, semicolon and "--" must pass through untouched as one value. Weekly on
    // 2099-12-31 lists as 每周四 because that date is a Thursday.
    const Outcome added = run({"add", "--kind", "程序", "--title", "it's; --", "--date", "2099-12-31", "--time",
        "08:00:00", "--repeat", "weekly", "--memo", "/usr/bin/true", "--run-mode", "3"});
    ASSERT_EQ(added.exit, 0) << added.err;
    EXPECT_EQ(added.out, "1\n");
    const std::int64_t expired = add("闹钟", "old");
    // Expire marks the second task inactive straight through the table. After that, list leaves it
    // out, while list --all shows it with 1 in the last column.
    TaskTable::Open(m_file)->Expire(expired);

    EXPECT_EQ(run({"list"}).out, "1\t程序\tit's; --\t每周四 08:00:00\t0\n");
    // list --all orders tasks by id, highest first.
    EXPECT_EQ(
        run({"list", "--all"}).out, "2\t闹钟\told\t2099-12-31 08:00:00\t1\n1\t程序\tit's; --\t每周四 08:00:00\t0\n");
    // Reads the stored row back through the table, not through the command, to show that the memo
    // and run mode were saved as given.
    const std::optional<TaskRecord> program = tockly::test::StoredRow(TaskTable::Open(m_file)->ReadTask(1));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->memo, "/usr/bin/true");
    EXPECT_EQ(program->runMode, "3");

    EXPECT_EQ(run({"delete", "1"}).exit, 0);
    EXPECT_EQ(run({"list", "--all"}).out, "2\t闹钟\told\t2099-12-31 08:00:00\t1\n");
    // Deleting an id that is already gone exits 2, the same code as a refused argument.
    EXPECT_EQ(run({"delete", "1"}).exit, 2);
}

// edit saves as the editors do, done writes as the popup's "完成" does.
TEST_F(TaskVerbsTest, EditAndDoneChangeATaskAsTheWindowsDo)
{
    const std::int64_t id = add("日程", "meeting");
    const std::string number = std::to_string(id);
    const Outcome edited = run({"edit", number, "--title", "meeting, moved", "--date", "2099-12-30", "--time",
        "09:15:00", "--memo", "room 2", "--repeat", "weekly"});
    ASSERT_EQ(edited.exit, 0) << edited.err;
    EXPECT_EQ(edited.out, number + "\n");
    const TaskRecord changed = *tockly::test::StoredRow(TaskTable::Open(m_file)->ReadTask(id));
    EXPECT_EQ(changed.title, "meeting, moved");
    EXPECT_EQ(changed.memo, "room 2");
    EXPECT_EQ(changed.date, "2099-12-30");
    EXPECT_EQ(changed.time, "09:15:00");
    // The test expects weekly to be stored as repeat "4".
    EXPECT_EQ(changed.repeat, "4");
    // An edit that names only --memo leaves the other fields as they were, and the title check
    // confirms this.
    EXPECT_EQ(run({"edit", number, "--memo", "only the memo"}).exit, 0);
    EXPECT_EQ(TaskTable::Open(m_file)->ReadTask(id)->title, "meeting, moved");

    // A repeating task stays for its next time; a one-time one is done.
    const Outcome repeating = run({"done", number});
    EXPECT_EQ(repeating.exit, 0) << repeating.err;
    EXPECT_NE(repeating.out.find("repeats"), std::string::npos);
    EXPECT_TRUE(TaskTable::Open(m_file)->ReadTask(id)->active);
    // The task becomes one-time first, so the next done deactivates it.
    EXPECT_EQ(run({"edit", number, "--repeat", "once"}).exit, 0);
    EXPECT_EQ(run({"done", number}).exit, 0);
    EXPECT_FALSE(TaskTable::Open(m_file)->ReadTask(id)->active);

    struct Refused {
        std::vector<std::string> args;
        const char *message;
    };
    // Each case must exit 2 with its message on stderr. No task has id 99 here, and 2099-02-30
    // does not exist.
    const Refused refused[] = {
        {{"edit", "99", "--title", "x"}, "no task with id 99"},
        {{"done", "99"}, "no task with id 99"},
        {{"done"}, "missing ID"},
        {{"edit", number, "--repeat", "sometimes"}, "is not a repetition"},
        {{"edit", number, "--date", "2099-02-30"}, "is not a date"},
    };
    for (const Refused &r : refused) {
        const Outcome got = run(r.args);
        EXPECT_EQ(got.exit, 2) << r.args[0];
        EXPECT_NE(got.err.find(r.message), std::string::npos) << got.err;
    }
}

// A later day at an hour already past today is still a future moment.
TEST_F(TaskVerbsTest, ScheduleOnALaterDayAtMidnightIsAdded)
{
    // 00:00:00 comes before the current time of day, so the task counts as future only through its
    // later date.
    const Outcome added
        = run({"add", "--kind", "日程", "--title", "meeting", "--date", "2099-12-31", "--time", "00:00:00"});
    ASSERT_EQ(added.exit, 0) << added.err;
    // The expected line starts with add's output minus its trailing newline, which is the new id.
    EXPECT_EQ(run({"list"}).out, added.out.substr(0, added.out.size() - 1) + "\t日程\tmeeting\t2099-12-31 00:00:00\t0\n");
}

TEST_F(TaskVerbsTest, RefusedArgumentsExitTwoAndWriteNothing)
{
    // An existing "taken" task lets the duplicate-title case be refused.
    add("闹钟", "taken");
    // A copy of the database bytes is taken now, so the end of the test can show that no refused
    // command wrote anything.
    const std::string before = m_folder.readFile("LData/QXData.mdb");
    struct Case {
        std::vector<std::string> args;
        const char *message;
    };
    const std::vector<std::string> alarm{"add", "--kind", "闹钟", "--date", "2099-12-31", "--time", "08:00:00"};
    // Appends extra arguments to the title-less alarm command, so each case changes one thing.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = alarm;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Every case must exit 2 with its message on stderr and nothing on stdout. The 2000-01-01 case
    // is a past date for a one-time alarm.
    const Case cases[] = {
        {{"add", "--kind", "会议", "--title", "t", "--date", "2099-12-31", "--time", "08:00:00"}, "not a task kind"},
        {{"add", "--kind", "闹钟", "--title", "t", "--date", "2099-02-30", "--time", "08:00:00"}, "not a date"},
        {{"add", "--kind", "闹钟", "--title", "t", "--date", "2099-12-31", "--time", "24:00:00"}, "not a time"},
        {{"add", "--kind", "计时", "--title", "t", "--date", "2099-12-31", "--time", "08:00:00", "--repeat", "weekly"},
            "only once or daily"},
        {{"add", "--kind", "关机", "--title", "t", "--date", "2099-12-31", "--time", "08:00:00", "--memo", "m"},
            "no memo"},
        {with({"--title", "t", "--repeat", "fortnightly"}), "not a repetition"},
        {with({"--title", "t", "--run-mode", "2"}), "程序 tasks only"},
        {with({"--title", "t", "--colour", "red"}), "unknown option --colour"},
        {with({"--title", "t", "--title", "u"}), "given twice"},
        {with({"--title", "t", "extra"}), "unexpected argument 'extra'"},
        {with({"--title"}), "--title needs a value"},
        {alarm, "missing --title"},
        {with({"--title", ""}), "任务名称不能为空"},
        {with({"--title", "taken"}), "已存在相同的任务标题"},
        {{"add", "--kind", "闹钟", "--title", "t", "--date", "2000-01-01", "--time", "08:00:00"},
            "单次循环的闹钟日期必须大于现在日期"},
        {{"delete", "abc"}, "not a task id"},
        {{"delete"}, "missing ID"},
        {{"list", "--everything"}, "unknown option"},
    };
    for (const Case &c : cases) {
        const Outcome refused = run(c.args);
        EXPECT_EQ(refused.exit, 2) << c.message;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    // Identical bytes mean no case touched the database.
    EXPECT_EQ(m_folder.readFile("LData/QXData.mdb"), before);
}

// One line of everyday words, read at --at: the id and the reading go out,
// the task is the one the words say, and the list shows it.
TEST_F(TaskVerbsTest, TypedLineIsReadAtTheGivenMomentAndSaved)
{
    // --at fixes the moment the line is read at. Read from 2026-12-16 14:20:30, 明天下午3点 becomes
    // 2026-12-17 15:00. The output is the id, a tab, then kind, title, date with weekday, time and
    // repetition.
    const Outcome added = run({"add", "明天下午3点开会", "--at", "2026-12-16 14:20:30"});
    ASSERT_EQ(added.exit, 0) << added.err;
    EXPECT_EQ(added.out, "1\t日程 · 开会 · 2026-12-17 周四 15:00 · 单次\n");
    const Outcome lunar = run({"add", "每年农历八月十五 中秋", "--at", "2026-12-16 14:20:30"});
    ASSERT_EQ(lunar.exit, 0) << lunar.err;
    // The lunar line gave no time and lists at 09:00:00. It shows its rule and keeps 农历 as its
    // calendar.
    EXPECT_EQ(run({"list"}).out, "2\t日程\t中秋\t每年08月15日 09:00:00\t0\n1\t日程\t开会\t2026-12-17 15:00:00\t0\n");
    EXPECT_EQ(tockly::test::StoredRow(TaskTable::Open(m_file)->ReadTask(2)).value_or(TaskRecord{}).calendar, "农历");
}

// A line that does not read, or that the save refuses, exits 1 with the
// message and stores nothing; so does a shutdown without --confirm-shutdown,
// which the window would have asked about.
TEST_F(TaskVerbsTest, RefusedTypedLinesExitOneAndStoreNothing)
{
    // An existing 开会 task makes the same typed line fail at the save.
    add("日程", "开会");
    const std::string before = m_folder.readFile("LData/QXData.mdb");
    // A line that does not read, or a save that refuses it, exits 1. Misused arguments exit 2: an
    // --at that is not a moment, a second word, or --at with the --kind form.
    const struct {
        std::vector<std::string> args;
        int exit;
        const char *message;
    } cases[] = {
        {{"add", "下午25点开会", "--at", "2026-12-16 14:20:30"}, 1, "“下午25点”不是一天里的时刻"},
        {{"add", "昨天下午3点开会", "--at", "2026-12-16 14:20:30"}, 1, "已经过去了"},
        {{"add", "随便写写"}, 1, "没有看到时间"},
        {{"add", "明天下午3点开会", "--at", "2026-12-16 14:20:30"}, 1, "已存在相同的任务标题"},
        {{"add", "晚上11点关机", "--at", "2026-12-16 14:20:30"}, 1, "--confirm-shutdown"},
        {{"add", "明天开会", "--at", "tomorrow"}, 2, "--at"},
        {{"add", "明天", "会议", "--at", "2026-12-16 14:20:30"}, 2, "unexpected argument"},
        {{"add", "--kind", "闹钟", "--title", "t", "--date", "2099-12-31", "--time", "08:00:00", "--at",
             "2026-12-16 14:20:30"},
            2, "--at goes with a typed line"},
    };
    for (const auto &c : cases) {
        const Outcome refused = run(c.args);
        EXPECT_EQ(refused.exit, c.exit) << c.message;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(m_folder.readFile("LData/QXData.mdb"), before);

    // The same line with the flag saves. It gets id 2 because the refused lines stored nothing,
    // and 23:00 on 2026-12-16 is still after 14:20:30 that day.
    const Outcome confirmed = run({"add", "晚上11点关机", "--at", "2026-12-16 14:20:30", "--confirm-shutdown"});
    ASSERT_EQ(confirmed.exit, 0) << confirmed.err;
    EXPECT_EQ(confirmed.out, "2\t关机 · 关机 · 2026-12-16 周三 23:00 · 单次\n");
}

// The running program (or a second command) holds the database for a
// moment longer than the program itself would wait: a user's command waits
// its turn instead of failing with "database is locked".
TEST_F(TaskVerbsTest, WritesWaitForAnotherWritersLock)
{
    const std::int64_t doomed = add("闹钟", "doomed");
    sqlite3 *other = nullptr;
    // A second connection, apart from the tool's own, lets the test hold the database's lock.
    ASSERT_EQ(sqlite3_open(m_file.c_str(), &other), SQLITE_OK);
    // Runs a command while `other` holds the database.
    const auto whileLocked = [this, other](std::vector<std::string> command) {
        // BEGIN IMMEDIATE takes the write lock at once, so the command's write has to wait for it.
        EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        std::thread releaser([other] {
            // The lock is held 500 ms longer than kProgramLockWait. A command that waited only
            // that long would fail, so a pass shows it waits past it.
            std::this_thread::sleep_for(TaskTable::kProgramLockWait + std::chrono::milliseconds(500));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        });
        const Outcome outcome = run(std::move(command));
        // Joining here makes sure the lock is released and the thread has ended before the next
        // call begins another transaction.
        releaser.join();
        return outcome;
    };
    const Outcome added
        = whileLocked({"add", "--kind", "闹钟", "--title", "waited", "--date", "2099-12-31", "--time", "08:00:00"});
    EXPECT_EQ(added.exit, 0) << added.err;
    const Outcome deleted = whileLocked({"delete", std::to_string(doomed)});
    EXPECT_EQ(deleted.exit, 0) << deleted.err;
    sqlite3_close(other);
    // Only "waited" remains, which shows that both the locked add and the locked delete went
    // through.
    const std::vector<TaskRecord> all = tockly::test::StoredRows(TaskTable::Open(m_file)->AllTasks());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].title, "waited");
}

TEST(TaskVerbs, FolderWithoutDatabaseExitsOneAndCreatesNothing)
{
    test::TempProgramFolder folder;
    const std::string path = folder.path().string();
    // --folder placed after the verb's own arguments is accepted too. Each verb must exit 1 and
    // name QXData.mdb.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"list", "--folder", path},
             {"delete", "1", "--folder", path},
             {"add", "--kind", "闹钟", "--title", "t", "--date", "2099-12-31", "--time", "08:00:00", "--folder", path},
         }) {
        const Outcome failed = tockly(folder, args);
        EXPECT_EQ(failed.exit, 1) << args[0];
        EXPECT_NE(failed.err.find("QXData.mdb"), std::string::npos) << failed.err;
    }
    // A failed command does not create the database file.
    EXPECT_FALSE(std::filesystem::exists(TaskTable::DatabaseFile(folder.path())));
}

TEST(TaskVerbs, InitDbMakesADatabaseOnceAndNeverReplacesIt)
{
    test::TempProgramFolder folder;
    const std::filesystem::path fresh = folder / "fresh";
    const Outcome created = tockly(folder, {"init-db", fresh.string()});
    ASSERT_EQ(created.exit, 0) << created.err;
    const auto table = TaskTable::Open(TaskTable::DatabaseFile(fresh));
    tockly::Task shutdown;
    shutdown.kind = TaskKind::Shutdown;
    // A row is put into the new database, so a second init that replaced the database would show
    // by losing it.
    const std::int64_t id = table->Insert(shutdown);

    const Outcome again = tockly(folder, {"init-db", fresh.string()});
    EXPECT_EQ(again.exit, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos) << again.err;
    // The second init exits 1 and the row is still there, so the file was not replaced.
    EXPECT_TRUE(table->ReadTask(id).has_value());
}

// init-db makes a whole data folder; a folder made before without Config/
// gets it at the first setting written.
TEST(TaskVerbs, SettingsGoIntoAFolderMadeByInitDbOrByHand)
{
    test::TempProgramFolder folder;
    const std::filesystem::path fresh = folder / "fresh";
    ASSERT_EQ(tockly(folder, {"init-db", fresh.string()}).exit, 0);
    EXPECT_TRUE(std::filesystem::is_directory(fresh / "Config"));
    const std::filesystem::path byHand = folder / "by-hand";
    // This folder gets only LData and a database, with no Config folder, unlike the one init-db
    // makes.
    std::filesystem::create_directories(byHand / "LData");
    TaskTable::Create(TaskTable::DatabaseFile(byHand));
    for (const std::filesystem::path &data : {fresh, byHand}) {
        // For both folders, a value that was set must read back as "air".
        const Outcome set = tockly(folder, {"config", "set", "System", "Style", "air", "--folder", data.string()});
        EXPECT_EQ(set.exit, 0) << set.err;
        EXPECT_EQ(tockly(folder, {"config", "get", "System", "Style", "--folder", data.string()}).out, "air\n");
    }
}

// Installed, the program folder is read-only: tockly works on the user's own
// database, made on first use as the program makes it at start.
TEST(TaskVerbs, AReadOnlyProgramFolderUsesTheUsersDataFolder)
{
    test::TempProgramFolder program;
    test::TempProgramFolder home;
    // XDG_DATA_HOME points into home for as long as this object lives.
    const test::ScopedEnvironment dataHome{"XDG_DATA_HOME", (home / "data").string()};
    // With read and enter rights only, the tool cannot create a database inside the program
    // folder.
    std::filesystem::permissions(program.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
        std::filesystem::perm_options::replace);
    const std::string path = program.path().string();

    const Outcome added = tockly(home, {"add", "--kind", "闹钟", "--title", "t", "--date", "2099-12-31", "--time",
        "08:00:00", "--folder", path});
    ASSERT_EQ(added.exit, 0) << added.err;
    EXPECT_EQ(tockly(home, {"list", "--folder", path}).out, "1\t闹钟\tt\t2099-12-31 08:00:00\t0\n");
    // The database was made under XDG_DATA_HOME at Tockly2011/LData/QXData.mdb.
    EXPECT_EQ(TaskTable::Open(home / "data/Tockly2011/LData/QXData.mdb")->AllTasks().size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(program / "LData/QXData.mdb"));
}

}  // namespace
}  // namespace tockly
