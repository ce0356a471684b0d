// Rounds against a server that answers as a hostile or broken one would: each
// ends within its deadline with a line that says what happened, holds no more
// of an answer than the limit, and stores nothing from what it could not trust.

#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "FixedAnswerServer.h"
#include "SilentServer.h"
#include "config/ConfigFiles.h"
#include "config/SettingKey.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"
#include "sync/FolderSync.h"
#include "support/StoredRow.h"

namespace tockly::sync {
namespace {

using namespace std::chrono_literals;

const DateTime kNow{{2026, 12, 13}, {10, 0, 0}};

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS").
long statusKiB(const std::string &name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(name + ":"))
            return std::stol(line.substr(name.size() + 1));
    }
    return -1;
}

// How far the process's resident memory rose above where it stood while `work` ran, in MiB.
double peakGrowthMiB(const std::function<void()> &work)
{
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long before = statusKiB("VmRSS");
    work();
    return static_cast<double>(statusKiB("VmHWM") - before) / 1024.0;
}

struct Folder {
    explicit Folder(const std::string &calendar)
    {
        TaskTable::Create(databaseFile());
        files.write(keys::SyncCalendar, calendar);
        files.write(keys::SyncUser, "alice");
    }
    std::filesystem::path databaseFile() const { return TaskTable::DatabaseFile(folder.path()); }
    std::set<std::string> titles() const
    {
        std::set<std::string> all;
        for (const TaskRecord &task : tockly::test::StoredRows(TaskTable::Open(databaseFile())->AllTasks()))
            all.insert(task.title);
        return all;
    }

    test::TempProgramFolder folder;
    ConfigFiles files{folder.path()};
};

class HostileServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::StartCoreApplication(); }
};

TEST_F(HostileServerTest, EachRoundEndsInTimeWithAMessageAndKeepsNothingUntrusted)
{
    struct Case {
        const char *mode;
        caldav::DavLimits limits;
        bool done;
        const char *told;  // in the line
        std::set<std::string> titles;
    };
    const Case cases[] = {
        // hrefs outside the calendar: six in the listing, four slipped into the items' answer
        {"outside", {10s, 64LL << 20, 20s}, true, "忽略了回答中 10 个不属于该日历的地址", {"good"}},
        {"longline", {20s, 64LL << 20, 30s}, true, "1 项无法读取", {"good"}},
        {"alarms", {20s, 64LL << 20, 30s}, true, "1 项无法读取", {"good"}},
        {"trickle", {30s, 64LL << 20, 3s}, false, "本轮同步已到时限", {}},
        {"huge", {20s, 16LL << 20, 30s}, false, "服务器的回答超过 16 MB", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const test::FixedAnswerServer server(c.mode);
        const Folder folder(server.calendar());
        const auto started = std::chrono::steady_clock::now();
        const RoundResult round = SyncFolder(folder.files, folder.databaseFile(), QString(), kNow, c.limits);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(round.done, c.done) << round.line;
        EXPECT_NE(round.line.find(c.told), std::string::npos) << round.line;
        EXPECT_LT(took, c.limits.round + 2s);
        EXPECT_EQ(folder.titles(), c.titles);
    }
}

// An answer past the limit is cut as it arrives: the round never holds much more of it.
TEST_F(HostileServerTest, AnAnswerFarPastTheLimitIsCutAtTheLimit)
{
    const test::FixedAnswerServer server("huge");
    const Folder folder(server.calendar());
    constexpr qint64 kLimit = 32LL << 20;
    RoundResult round;
    const double growth = peakGrowthMiB([&] {
        round = SyncFolder(folder.files, folder.databaseFile(), QString(), kNow, {20s, kLimit, 30s});
    });
    EXPECT_NE(round.line.find("服务器的回答超过 32 MB"), std::string::npos) << round.line;
    EXPECT_LT(growth, 2.0 * (kLimit >> 20)) << growth << " MiB";
    RecordProperty("peak_growth_mib", std::to_string(growth));
}

// A sync token the server fails on (as Xandikos does with HTTP 500 for one it
// forgot) gives way to a full listing: nothing doubles, nothing is deleted.
TEST_F(HostileServerTest, ATokenTheServerFailsOnFallsBackToAFullListing)
{
    const test::FixedAnswerServer server("badtoken");
    const Folder folder(server.calendar());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const RoundResult result = SyncFolder(folder.files, folder.databaseFile(), QString(), kNow, {10s, 1 << 20, 20s});
        EXPECT_TRUE(result.done) << result.line;
        EXPECT_EQ(folder.titles(), (std::set<std::string>{"good"}));
    }
}

}  // namespace
}  // namespace tockly::sync
