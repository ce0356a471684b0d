// tockly sync against a real Radicale: setup and rounds from the command line,
// the password only from standard input, the one-line result and exit status.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "RadicaleServer.h"
#include "store/DueText.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"
#include "support/ToolRun.h"
#include "sync/SyncLock.h"

namespace tockly::sync {
namespace {

using test::RadicaleServer;
using test::RunTool;
using test::TempProgramFolder;
using test::ToolRun;

// Password the server account is made with. The tests check that it never appears in the settings
// file or in anything the tool prints.
const std::string kPassword = "pa55-w0rd!";

// A loopback port that nothing listens on.
int unusedPort()
{
    const RadicaleServer stopped;
    return stopped.port();
}

// Creates the database file and then opens it. The table stays open in the test, so rows the tool
// writes from its own process can be read back through it after a round.
std::unique_ptr<TaskTable> makeDatabase(const TempProgramFolder &folder)
{
    TaskTable::Create(TaskTable::DatabaseFile(folder.path()));
    return TaskTable::Open(TaskTable::DatabaseFile(folder.path()));
}

// Appends the given arguments after "sync --folder <path>" and runs the tool. Any input goes to
// its standard input, which is where --password-stdin reads the password.
ToolRun sync(const TempProgramFolder &folder, std::vector<std::string> arguments,
    const std::optional<std::string> &input = std::nullopt)
{
    std::vector<std::string> command{TOCKLY_CLI, "sync", "--folder", folder.path().string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunTool(folder, command, input);
}

// Each test gets its own server with one account and one calendar. server is declared before
// calendar, so it is already built when calendar's initializer calls makeCalendar.
class SyncVerbTest : public ::testing::Test {
protected:
    RadicaleServer server{RadicaleServer::Account{"alice", kPassword}};
    std::string calendar{server.makeCalendar("alice", "reminders")};
};

TEST_F(SyncVerbTest, SetupFindsTheCalendarAndARoundCarriesTasksToAnotherFolder)
{
    TempProgramFolder first;
    TaskRecord task;
    task.kind = "日程";
    task.title = "from the first folder";
    task.date = "2027-05-01";
    task.time = "08:00:00";
    task.calendar = "阳历";
    task.repeat = "1";
    task.dueText = "2027-05-01 08:00:00";
    makeDatabase(first)->Insert(tockly::TaskFromRecord(task));

    // This first setup is given the server root rather than the calendar. The expected output
    // names the calendar it found, by address and display name. The password input here ends in a
    // newline, while later calls send it bare, and both are expected to succeed.
    const ToolRun setup = sync(first, {"--setup", server.root(), "--user", "alice", "--password-stdin"}, kPassword + "\n");
    EXPECT_EQ(setup.exit, 0) << setup.err;
    EXPECT_EQ(setup.out, "使用日历 " + calendar + "（reminders）\n同步完成：收到 0 项，发出 1 项，删除 0 项，冲突 0 项\n");
    // Without a secret store (as in the tests' own session), the message says what is missing and what to do.
    if (!setup.err.empty()) {
        EXPECT_NE(setup.err.find("密码没有保存：没有找到密钥存储服务（Secret Service"), std::string::npos) << setup.err;
    }
    // Whether or not the password could be stored, stderr must never carry a generic "Unknown
    // error" text.
    EXPECT_EQ(setup.err.find("Unknown error"), std::string::npos) << setup.err;

    TempProgramFolder second;
    const std::unique_ptr<TaskTable> secondTasks = makeDatabase(second);
    // The second folder is set up on the calendar address itself. Its table was opened before the
    // round, and that same table is expected to show the received task afterwards.
    const ToolRun other = sync(second, {"--setup", calendar, "--user", "alice", "--password-stdin"}, kPassword);
    EXPECT_EQ(other.exit, 0) << other.err;
    EXPECT_NE(other.out.find("收到 1 项"), std::string::npos) << other.out;
    // ASSERT stops the test on a wrong count, so front() below never runs on an empty list.
    ASSERT_EQ(secondTasks->AllTasks().size(), 1u);
    EXPECT_EQ(secondTasks->AllTasks().front().title, "from the first folder");

    // The password is in no file of the folder and was never printed.
    for (const TempProgramFolder *folder : {&first, &second}) {
        // Each folder's settings keep the user name but not the password.
        const std::string settings = folder->readFile("Config/MainConfig.ini");
        EXPECT_NE(settings.find("User=alice"), std::string::npos);
        EXPECT_EQ(settings.find(kPassword), std::string::npos);
    }
    EXPECT_EQ((setup.out + setup.err + other.out + other.err).find(kPassword), std::string::npos);
}

// Every case must exit 1 and print nothing on stdout. The message is matched as a substring of
// stderr, so other text may surround it.
TEST_F(SyncVerbTest, FailuresAreOneLineAndExitOne)
{
    TempProgramFolder folder;
    makeDatabase(folder);
    struct Case {
        const char *name;
        std::vector<std::string> arguments;
        std::optional<std::string> input;
        std::string message;
    };
    // The cases share one folder and run in order. "no server there" targets the port from
    // unusedPort and matches only the leading words, with no newline. The last two cases pass no
    // --user.
    const std::vector<Case> cases{
        {"not set up", {}, std::nullopt, "同步失败：尚未设置日历同步\n"},
        {"wrong password", {"--setup", calendar, "--user", "alice", "--password-stdin"}, "guess\n",
            "服务器不接受用户名或密码（HTTP 401）\n"},
        {"no server there", {"--setup", "http://127.0.0.1:" + std::to_string(unusedPort()) + "/", "--password-stdin"},
            kPassword, "无法连接服务器"},
        {"not a web address", {"--setup", "ftp://127.0.0.1/", "--password-stdin"}, kPassword,
            "同步失败：'ftp://127.0.0.1/' 不是 http 或 https 地址\n"},
    };
    for (const Case &c : cases) {
        // Tags any failing expectation with the case's name.
        SCOPED_TRACE(c.name);
        const ToolRun run = sync(folder, c.arguments, c.input);
        EXPECT_EQ(run.exit, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(SyncVerbTest, TwoRoundsNeverRunAtOnceOnOneFolder)
{
    TempProgramFolder folder;
    makeDatabase(folder);
    ASSERT_EQ(sync(folder, {"--setup", calendar, "--user", "alice", "--password-stdin"}, kPassword).exit, 0);
    {
        // The test holds the same lock on the database file that a round takes. The tool is then
        // expected to refuse at once with exit 1 and this exact message.
        const std::optional<SyncLock> held = SyncLock::TryTake(TaskTable::DatabaseFile(folder.path()));
        ASSERT_TRUE(held);
        const ToolRun blocked = sync(folder, {"--password-stdin"}, kPassword);
        EXPECT_EQ(blocked.exit, 1);
        EXPECT_EQ(blocked.err, "同步失败：另一轮同步正在进行\n");
    }
    // Once held goes out of scope, the next round is expected to take the lock and succeed.
    EXPECT_EQ(sync(folder, {"--password-stdin"}, kPassword).exit, 0);
}

// The items the server keeps in its storage folder.
std::size_t itemsStored(const std::filesystem::path &collection)
{
    // Counts only the .ics files directly inside the collection. Other files, and subfolders, are
    // not counted.
    std::size_t count = 0;
    for (const auto &entry : std::filesystem::directory_iterator(collection))
        count += entry.path().extension() == ".ics" ? 1 : 0;
    return count;
}

// 60 tasks are pending and a round is killed after at least 5 have reached the server. The next
// round must leave exactly 60 on the server and 60 locally, and a fresh folder must receive
// exactly 60. Fewer would mean lost items, more would mean doubled ones.
TEST_F(SyncVerbTest, ARoundKilledMidwayLosesAndDoublesNothing)
{
    constexpr int kTasks = 60;
    TempProgramFolder folder;
    const std::unique_ptr<TaskTable> tasks = makeDatabase(folder);
    ASSERT_EQ(sync(folder, {"--setup", calendar, "--user", "alice", "--password-stdin"}, kPassword).exit, 0);
    for (int number = 0; number < kTasks; ++number) {
        TaskRecord task;
        task.kind = "日程";
        task.title = "task " + std::to_string(number);
        task.date = "2027-05-01";
        task.time = "08:00:00";
        task.calendar = "阳历";
        task.repeat = "1";
        task.dueText = "2027-05-01 08:00:00";
        tasks->Insert(tockly::TaskFromRecord(task));
    }

    // A round in a process of its own, killed once some items have reached the server.
    folder.writeFile("password.txt", kPassword);
    const std::string database = folder.path().string();
    const std::string input = (folder / "password.txt").string();
    // The child process only redirects its streams and execs the tool. If exec fails, _exit(127)
    // leaves without running the test framework's exit handlers in the copied process.
    const pid_t round = fork();
    ASSERT_GE(round, 0);
    if (round == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        // Standard input comes from the password file, since RunTool cannot feed a forked process.
        // Output goes to /dev/null because the killed round's text is not checked.
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execl(TOCKLY_CLI, TOCKLY_CLI, "sync", "--password-stdin", "--folder", database.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    const std::filesystem::path collection = server.storage() / "collection-root" / "alice" / "reminders";
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls every 20 ms for 5 stored items. After 60 s the round is killed anyway, possibly after
    // it has already finished, and the counts below are still checked.
    while (itemsStored(collection) < 5 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::size_t storedAtKill = itemsStored(collection);
    kill(round, SIGKILL);
    // The number of items stored at the kill goes into the test report, to show how far the round
    // had got.
    RecordProperty("items_stored_when_killed", static_cast<int>(storedAtKill));
    // Reaps the killed child, so it no longer exists when the next round runs.
    waitpid(round, nullptr, 0);

    const ToolRun next = sync(folder, {"--password-stdin"}, kPassword);
    EXPECT_EQ(next.exit, 0) << next.err;
    EXPECT_EQ(itemsStored(collection), static_cast<std::size_t>(kTasks));
    EXPECT_EQ(tasks->AllTasks().size(), static_cast<std::size_t>(kTasks));
    // A fresh folder receives what the calendar holds. This checks the items as seen through sync,
    // not only the file count on disk.
    TempProgramFolder other;
    const std::unique_ptr<TaskTable> otherTasks = makeDatabase(other);
    ASSERT_EQ(sync(other, {"--setup", calendar, "--user", "alice", "--password-stdin"}, kPassword).exit, 0);
    EXPECT_EQ(otherTasks->AllTasks().size(), static_cast<std::size_t>(kTasks));
}

TEST_F(SyncVerbTest, ArgumentsThatAskTheImpossibleAreRefused)
{
    TempProgramFolder folder;
    const ToolRun run = sync(folder, {"--user", "alice"});
    // Exit 2 marks refused arguments, apart from the exit 1 of failed rounds. No database is made
    // here.
    EXPECT_EQ(run.exit, 2);
    EXPECT_NE(run.err.find("--user is given with --setup"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tockly::sync
