// Finding a program's processes on one data folder through /proc: on a fake
// /proc tree, and on real child processes with a name no other program bears.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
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
    std::vector<std::string> openFiles;  // targets of the links under fd/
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
    fs::create_directories(folder / "fd");
    int descriptor = 3;
    for (const std::string &file : process.openFiles)
        fs::create_symlink(file, folder / "fd" / std::to_string(descriptor++));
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

TEST(ProcProcessKillerTest, FindsTheUsersCopiesOfTheProgramOnTheDataFolder)
{
    tockly::test::TempProgramFolder temp;
    const fs::path proc = temp / "proc";
    const std::string folderA = "/nowhere-tockly/portable";
    const std::string databaseA = folderA + "/LData/QXData.mdb";
    const std::string lockA = folderA + "/Zentick.lock";
    const std::string databaseB = "/nowhere-tockly/other/LData/QXData.mdb";
    const FakeProcess processes[] = {
        {"12", kUser, "/opt/Tockly2011/Zentick", "Zentick", {"/dev/null", databaseA}},
        {"7", kUser, "/home/me/old/ZENTICK.EXE", "ZENTICK.EXE", {lockA}},
        {"9", kUser, "/opt/Tockly2011/Zentick (deleted)", "Zentick", {databaseA, lockA}},
        {"30", kUser, "", "Zentick", {databaseA}},                // executable unreadable: the process name decides
        {"33", kUser, "/opt/Tockly2011/Zentick", "Zentick", {databaseB}},  // a copy on another data folder
        {"34", kUser, "/opt/Tockly2011/Zentick", "Zentick", {folderA + "2/LData/QXData.mdb"}},  // a folder beside it
        {"35", kUser, "/opt/Tockly2011/Zentick", "Zentick", {}},  // on no data folder yet
        {"41", 0, "/opt/Tockly2011/Zentick", "Zentick", {databaseA}},        // another user's copy
        {"500", kUser, "/opt/Tockly2011/Zentick", "Zentick", {databaseA}},   // this process
        {"61", kUser, "/usr/bin/bash", "bash", {databaseA}},
        {"62", kUser, "/opt/Tockly2011/tockly", "tockly", {databaseA}},
        {"self", kUser, "/opt/Tockly2011/Zentick", "Zentick", {databaseA}},  // not a process entry
    };
    for (const FakeProcess &process : processes)
        addProcess(proc, process);

    const ProcProcessKiller killer(proc, kOwnPid, kUser);
    EXPECT_EQ(killer.MatchingProcesses("Zentick.exe", folderA), (std::vector<pid_t>{7, 9, 12, 30}));
    EXPECT_EQ(killer.MatchingProcesses("Zentick.exe", folderA + "/"), (std::vector<pid_t>{7, 9, 12, 30}));
    EXPECT_EQ(killer.MatchingProcesses("Zentick", "/nowhere-tockly/other"), (std::vector<pid_t>{33}));
    EXPECT_EQ(killer.MatchingProcesses("bash", folderA), (std::vector<pid_t>{61}));
    EXPECT_TRUE(killer.MatchingProcesses("notepad.exe", folderA).empty());
    EXPECT_TRUE(ProcProcessKiller(temp / "no-proc", kOwnPid, kUser).MatchingProcesses("Zentick.exe", folderA).empty());
}

// Copies of `sleep` under a name of its own are the only processes that can
// match: the one holding a file in the data folder ends, the one on another
// folder runs on.
TEST(ProcProcessKillerTest, EndsTheRealProcessOnTheDataFolderOnly)
{
    tockly::test::TempProgramFolder temp;
    const std::string name = "TocklyProbe" + std::to_string(::getpid());
    const fs::path program = temp / (name + ".exe");
    fs::copy_file("/bin/sleep", program);
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    const fs::path thisFolder = temp / "this";
    const fs::path otherFolder = temp / "other";
    fs::create_directories(thisFolder / "LData");
    fs::create_directories(otherFolder / "LData");

    // A child that holds the folder's database open through the exec.
    const auto start = [&program](const fs::path &folder) {
        const pid_t child = ::fork();
        if (child == 0) {
            const fs::path database = folder / "LData" / "QXData.mdb";
            if (::open(database.c_str(), O_RDWR | O_CREAT, 0600) < 0)
                ::_exit(126);
            ::execl(program.c_str(), program.c_str(), "30", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        return child;
    };
    const pid_t onThisFolder = start(thisFolder);
    const pid_t onOtherFolder = start(otherFolder);
    ASSERT_NE(onThisFolder, -1);
    ASSERT_NE(onOtherFolder, -1);
    ProcProcessKiller killer;
    // Wait until both children have become the program.
    for (int attempt = 0; attempt < 200
         && (killer.MatchingProcesses(name, thisFolder).empty() || killer.MatchingProcesses(name, otherFolder).empty());
         ++attempt)
        ::usleep(10000);
    ASSERT_EQ(killer.MatchingProcesses(name, thisFolder), (std::vector<pid_t>{onThisFolder}));
    EXPECT_TRUE(killer.EndProcessesByName(name.substr(0, 5) + name.substr(5) + ".EXE", thisFolder));
    int status = 0;
    ASSERT_EQ(::waitpid(onThisFolder, &status, 0), onThisFolder);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);

    EXPECT_EQ(::waitpid(onOtherFolder, &status, WNOHANG), 0) << "the copy on the other folder was ended";
    ::kill(onOtherFolder, SIGKILL);
    ::waitpid(onOtherFolder, &status, 0);
}

}  // namespace
