// Finding a program's processes through /proc: on a fake /proc tree, and once
// on a real child process with a name no other program bears.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/ProcProcessKiller.h"
#include "support/TempProgramFolder.h"

namespace {

using platform::ProcProcessKiller;
namespace fs = std::filesystem;

constexpr pid_t kOwnPid = 500;
constexpr uid_t kUser = 1000;

struct FakeProcess {
    std::string folder;      // the entry under /proc
    uid_t uid;
    std::string executable;  // target of the exe link; empty: unreadable
    std::string comm;
};

void addProcess(const fs::path &proc, const FakeProcess &process)
{
    const fs::path folder = proc / process.folder;
    fs::create_directories(folder);
    std::ofstream(folder / "status") << "Name:\t" << process.comm << "\nUid:\t" << process.uid << '\t' << process.uid
                                     << '\t' << process.uid << '\t' << process.uid << "\n";
    std::ofstream(folder / "comm") << process.comm << "\n";
    if (!process.executable.empty())
        fs::create_symlink(process.executable, folder / "exe");
}

TEST(ProcProcessKillerTest, SameProgramNameIgnoresCaseAndTheExeEnding)
{
    struct Case {
        const char *candidate;
        const char *wanted;
        bool same;
    };
    const Case cases[] = {
        {"Zentick", "Zentick.exe", true},
        {"zentick", "ZENTICK.EXE", true},
        {"Zentick.exe", "Zentick", true},
        {"Zentick (deleted)", "Zentick.exe", true},
        {"ZentickHelper", "Zentick.exe", false},
        {"Zentick.sh", "Zentick.exe", false},
        {"", "Zentick.exe", false},
        {"tockly", "Zentick.exe", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProcProcessKiller::SameProgramName(c.candidate, c.wanted), c.same) << c.candidate << " / " << c.wanted;
}

TEST(ProcProcessKillerTest, FindsTheUsersOtherCopiesOfTheProgram)
{
    tockly::test::TempProgramFolder temp;
    const fs::path proc = temp / "proc";
    const FakeProcess processes[] = {
        {"12", kUser, "/opt/Tockly2011/Zentick", "Zentick"},
        {"7", kUser, "/home/me/old/ZENTICK.EXE", "ZENTICK.EXE"},
        {"9", kUser, "/opt/Tockly2011/Zentick (deleted)", "Zentick"},
        {"30", kUser, "", "Zentick"},                           // executable unreadable: the process name decides
        {"41", 0, "/opt/Tockly2011/Zentick", "Zentick"},        // another user's copy
        {"500", kUser, "/opt/Tockly2011/Zentick", "Zentick"},   // this process
        {"61", kUser, "/usr/bin/bash", "bash"},
        {"62", kUser, "/opt/Tockly2011/tockly", "tockly"},
        {"self", kUser, "/opt/Tockly2011/Zentick", "Zentick"},  // not a process entry
    };
    for (const FakeProcess &process : processes)
        addProcess(proc, process);

    const ProcProcessKiller killer(proc, kOwnPid, kUser);
    EXPECT_EQ(killer.MatchingProcesses("Zentick.exe"), (std::vector<pid_t>{7, 9, 12, 30}));
    EXPECT_EQ(killer.MatchingProcesses("bash"), (std::vector<pid_t>{61}));
    EXPECT_TRUE(killer.MatchingProcesses("notepad.exe").empty());
    EXPECT_TRUE(ProcProcessKiller(temp / "no-proc", kOwnPid, kUser).MatchingProcesses("Zentick.exe").empty());
}

// A copy of `sleep` under a name of its own is the only process that can match.
TEST(ProcProcessKillerTest, EndsARealProcessOfThatName)
{
    tockly::test::TempProgramFolder temp;
    const std::string name = "TocklyProbe" + std::to_string(::getpid());
    const fs::path program = temp / (name + ".exe");
    fs::copy_file("/bin/sleep", program);
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::execl(program.c_str(), program.c_str(), "30", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ProcProcessKiller killer;
    // Wait until the child has become the program.
    for (int attempt = 0; attempt < 200 && killer.MatchingProcesses(name).empty(); ++attempt)
        ::usleep(10000);
    ASSERT_EQ(killer.MatchingProcesses(name), (std::vector<pid_t>{child}));
    EXPECT_TRUE(killer.EndProcessesByName(name.substr(0, 5) + name.substr(5) + ".EXE"));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
