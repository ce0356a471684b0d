// The rounds of the running program against a real Radicale: a change made
// by another writer goes up at the next check, the rounds' own writes call
// for no round, and the program's end waits for no server longer than its bound.

#include <chrono>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "RadicaleServer.h"
#include "SilentServer.h"
#include "caldav/CalDavClient.h"
#include "store/DueText.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/FakeClock.h"
#include "support/TempProgramFolder.h"
#include "sync/FolderSync.h"
#include "sync/SyncRound.h"
#include "sync/SyncScheduler.h"

namespace tockly::sync {
namespace {

using test::RadicaleServer;

constexpr int kRoundLimitMs = 30000;

TaskRecord reminder(const std::string &title)
{
    TaskRecord task;
    task.kind = "日程";
    task.title = title;
    task.date = "2027-05-01";
    task.time = "08:00:00";
    task.calendar = "阳历";
    task.repeat = "1";
    task.dueText = ComposeDueText(ReadDate(task.date), ReadTime(task.time), 1);
    return task;
}

class SyncSchedulerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::StartCoreApplication(); }

    SyncSchedulerTest()
    {
        TaskTable::Create(databaseFile);
        writer = TaskTable::Open(databaseFile);  // an editor, a popup or a `tockly` command
    }

    // The account on `calendar`, as "连接" or `tockly sync --setup` keeps it.
    void setUp(const std::string &calendar)
    {
        ASSERT_TRUE(SetUpAccount(files, QUrl(QString::fromStdString(calendar)), QStringLiteral("alice"), QString()).done);
    }

    test::TempProgramFolder folder;
    ConfigFiles files{folder.path()};
    std::filesystem::path databaseFile{TaskTable::DatabaseFile(folder.path())};
    std::unique_ptr<TaskTable> writer;
    test::FakeClock clock{{{2026, 12, 13}, {10, 0, 0}}};
    SecretStore secrets{std::chrono::seconds(5)};
};

TEST_F(SyncSchedulerTest, AChangeByAnyWriterGoesUpAtTheNextCheckAndARoundsOwnWritesCallForNone)
{
    RadicaleServer server;
    const std::string calendar = server.makeCalendar("alice", "reminders");
    setUp(calendar);
    writer->Insert(tockly::TaskFromRecord(reminder("before the start")));
    SyncScheduler scheduler(files, databaseFile, secrets, clock);
    QSignalSpy started(&scheduler, &SyncScheduler::roundStarted);
    QSignalSpy finished(&scheduler, &SyncScheduler::roundFinished);
    scheduler.start();
    ASSERT_TRUE(finished.wait(kRoundLimitMs));
    EXPECT_TRUE(finished.last().at(0).toBool()) << finished.last().at(1).toString().toStdString();

    scheduler.checkLocalChanges();  // what the first round wrote
    EXPECT_EQ(started.size(), 1);

    const std::int64_t id = writer->Insert(tockly::TaskFromRecord(reminder("added while running")));
    scheduler.checkLocalChanges();
    EXPECT_EQ(started.size(), 2);
    ASSERT_TRUE(finished.wait(kRoundLimitMs));
    writer->Expire(id);  // "完成" in a popup
    scheduler.checkLocalChanges();
    EXPECT_EQ(started.size(), 3);
    ASSERT_TRUE(finished.wait(kRoundLimitMs));
    scheduler.checkLocalChanges();
    EXPECT_EQ(started.size(), 3);
    EXPECT_FALSE(LocalChangesWaiting(*writer));

    caldav::DavConnection connection(QStringLiteral("alice"), QString());
    EXPECT_EQ(caldav::CalDavClient(connection).listItems(QUrl(QString::fromStdString(calendar))).size(), 2u);
}

TEST_F(SyncSchedulerTest, TheProgramsEndSendsAWaitingChangeAndWaitsNoLongerThanItsBound)
{
    {
        RadicaleServer server;
        setUp(server.makeCalendar("alice", "reminders"));
        SyncScheduler scheduler(files, databaseFile, secrets, clock);
        writer->Insert(tockly::TaskFromRecord(reminder("changed just before the end")));
        scheduler.finish(std::chrono::seconds(10));
        EXPECT_FALSE(LocalChangesWaiting(*writer));
    }

    const test::SilentServer silent;
    files.write(keys::SyncCalendar, silent.url("/alice/reminders/"));
    writer->Insert(tockly::TaskFromRecord(reminder("changed again")));
    SyncScheduler scheduler(files, databaseFile, secrets, clock);
    QElapsedTimer elapsed;
    elapsed.start();
    scheduler.finish(std::chrono::milliseconds(500));
    EXPECT_LT(elapsed.elapsed(), 3000);
    EXPECT_TRUE(LocalChangesWaiting(*writer));  // sent at the next start
}

}  // namespace
}  // namespace tockly::sync
