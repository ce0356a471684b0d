// The page "日历同步" over the program's sync rounds, against a real Radicale:
// connecting finds the calendar and syncs, a failing round is shown on the
// page and told once, and the password stays in no file and no field.

#include <cstdlib>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "RadicaleServer.h"
#include "settings/CalendarSyncControl.h"
#include "settings/CalendarSyncPage.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/FakeClock.h"
#include "support/TempProgramFolder.h"
#include "caldav/CalDavClient.h"
#include "sync/SyncScheduler.h"

using tockly::test::RadicaleServer;

namespace {

// Upper bound in milliseconds for each wait on a sync round, a setup, or a button becoming enabled
// again, since every round goes over the network to a real server.
constexpr int kRoundLimitMs = 30000;

// Where a run that asks for it (TOCKLY_SCREENSHOT_DIR) keeps pictures of the
// page; the page then stays a second as it is, for a capture of the whole screen.
void keepPicture(QWidget *page, const char *name)
{
    // The page's layout takes in the latest texts first.
    QCoreApplication::sendPostedEvents();
    // Without the variable nothing is saved and nothing is waited for, so ordinary runs stay fast.
    if (const char *folder = std::getenv("TOCKLY_SCREENSHOT_DIR")) {
        // The picture is saved under `name` directly inside that folder; grab() renders only the
        // page widget, not the screen around it.
        page->grab().save(QString::fromUtf8(folder) + u'/' + QLatin1String(name));
        // qWait keeps the event loop running through the second, so the page keeps repainting
        // rather than standing frozen.
        QTest::qWait(1000);
    }
}

}  // namespace

// Qt Test runs each private slot below as one test, in the order the slots are declared here
// rather than the order of their definitions.
class CalendarSyncPageTest : public QObject {
    Q_OBJECT

private slots:
    void connectingSyncsAndAFailureIsToldOnce();
    void anAccountWithoutACalendarIsOfferedOne();
    void heldDeletionsAreAskedAbout();
};

namespace {

// Builds a solar "日程" record due 2027-05-01 08:00:00, the one shape of task every test here stores
// and sends; only these fields are set.
tockly::TaskRecord reminder(const std::string &title)
{
    tockly::TaskRecord task;
    task.kind = "日程";
    task.title = title;
    task.date = "2027-05-01";
    task.time = "08:00:00";
    task.calendar = "阳历";
    task.repeat = "1";
    task.dueText = "2027-05-01 08:00:00";
    return task;
}

// One program folder with its scheduler and page, as main() wires them.
struct PageRig {
    // Members are constructed before this body runs, so the scheduler already holds the database
    // path when the table is created here. The loop opens the table once per insert and names the
    // tasks "task 0", "task 1" and so on.
    explicit PageRig(int tasks = 0)
    {
        tockly::TaskTable::Create(databaseFile);
        for (int number = 0; number < tasks; ++number)
            tockly::TaskTable::Open(databaseFile)->Insert(tockly::TaskFromRecord(reminder("task " + std::to_string(number))));
        control.showPage();
    }

    // Fills address, user and password, then clicks connect; the round finishes later, so callers
    // wait on `rounds` or a setup spy afterwards.
    void connectTo(const std::string &address, const char *user, const char *password)
    {
        page->findChild<QLineEdit *>(QStringLiteral("syncAddressEdit"))->setText(QString::fromStdString(address));
        page->findChild<QLineEdit *>(QStringLiteral("syncUserEdit"))->setText(QString::fromUtf8(user));
        page->findChild<QLineEdit *>(QStringLiteral("syncPasswordEdit"))->setText(QString::fromUtf8(password));
        QTest::mouseClick(button("syncConnectButton"), Qt::LeftButton);
    }

    // These helpers look widgets up by object name; findChild returns null for an unknown name, so
    // a renamed widget crashes the test instead of failing a compare.
    QPushButton *button(const char *name) { return page->findChild<QPushButton *>(QLatin1String(name)); }
    QString question() { return page->findChild<QLabel *>(QStringLiteral("syncQuestionLabel"))->text(); }
    QString result() { return page->findChild<QLabel *>(QStringLiteral("syncResultLabel"))->text(); }
    // Reopens the table each time, so the count is what is stored on disk, not what the page
    // shows.
    std::size_t tasks() { return tockly::TaskTable::Open(databaseFile)->AllTasks().size(); }

    // Declaration order matters: databaseFile reads folder, the scheduler reads folder,
    // databaseFile, secrets and clock, and the control and page read the scheduler, so moving a
    // member above what it uses would read an unconstructed object.
    tockly::test::TempProgramFolder folder;
    std::filesystem::path databaseFile{tockly::TaskTable::DatabaseFile(folder.path())};
    // The page's "上次同步" time is taken from this clock, not from the wall clock.
    tockly::test::FakeClock clock{{{2026, 12, 13}, {10, 0, 0}}};
    tockly::sync::SecretStore secrets{std::chrono::seconds(5)};
    tockly::sync::SyncScheduler scheduler{tockly::ConfigFiles(folder.path()), databaseFile, secrets, clock};
    CalendarSyncControl control{scheduler, nullptr};
    CalendarSyncPage *page{control.page()};  // shown as the program shows it
    // Records every roundFinished from construction on; argument 0 of each record is the round's
    // success flag.
    QSignalSpy rounds{&scheduler, &tockly::sync::SyncScheduler::roundFinished};
};

}  // namespace

// DAVx5 offers it too: a fresh account gets a calendar for the reminders.
void CalendarSyncPageTest::anAccountWithoutACalendarIsOfferedOne()
{
    // The account starts with no calendar at all, unlike the other two tests.
    RadicaleServer server(RadicaleServer::Account{"alice", "s3cret"});
    // One local task, so the calendar made later should hold exactly one item.
    PageRig rig(1);
    QSignalSpy setups(&rig.scheduler, &tockly::sync::SyncScheduler::setupFinished);
    rig.connectTo(server.root(), "alice", "s3cret");
    QVERIFY(setups.wait(kRoundLimitMs));
    // Setup reports false because no calendar holds events, and no round has run yet.
    QCOMPARE(setups.first().at(0).toBool(), false);
    QVERIFY(rig.result().contains(QStringLiteral("没有存放事件的日历")));
    QVERIFY(rig.question().contains(QStringLiteral("新建一个日历“Tockly 提醒”")));
    QVERIFY(rig.button("syncMakeCalendarButton")->isVisible());
    // Only the make-calendar answer is offered; the deletion buttons belong to a different
    // question.
    QVERIFY(!rig.button("syncAcceptDeletionsButton")->isVisible());
    keepPicture(rig.page, "calendar-sync-no-calendar.png");

    QTest::mouseClick(rig.button("syncMakeCalendarButton"), Qt::LeftButton);
    // Making the calendar starts a full round, and that first recorded round must succeed.
    QVERIFY(rig.rounds.wait(kRoundLimitMs));
    QCOMPARE(rig.rounds.first().at(0).toBool(), true);
    QVERIFY(!rig.button("syncMakeCalendarButton")->isVisible());
    const QString calendar = rig.page->findChild<QLabel *>(QStringLiteral("syncCalendarLabel"))->text();
    // The new calendar lives under the user's collection, the server root followed by "alice/".
    QVERIFY2(calendar.startsWith(QString::fromStdString(server.root() + "alice/")), qPrintable(calendar));
    // A separate client with the same account reads the server directly, bypassing the scheduler.
    tockly::caldav::DavConnection connection(QStringLiteral("alice"), QStringLiteral("s3cret"));
    tockly::caldav::CalDavClient client(connection);
    QCOMPARE(client.listItems(QUrl(calendar)).size(), std::size_t{1});
}

void CalendarSyncPageTest::heldDeletionsAreAskedAbout()
{
    RadicaleServer server(RadicaleServer::Account{"alice", "s3cret"});
    // The calendar exists before connecting, so the first round finds it and sends all three
    // tasks.
    const QUrl calendar(QString::fromStdString(server.makeCalendar("alice", "reminders")));
    PageRig rig(3);
    rig.connectTo(server.root(), "alice", "s3cret");
    QVERIFY(rig.rounds.wait(kRoundLimitMs));
    QCOMPARE(rig.rounds.last().at(0).toBool(), true);

    // Another client empties the calendar.
    tockly::caldav::DavConnection connection(QStringLiteral("alice"), QStringLiteral("s3cret"));
    tockly::caldav::CalDavClient client(connection);
    // Each item is removed by its href and etag, as any other client would remove it.
    for (const tockly::caldav::ItemVersion &item : client.listItems(calendar))
        client.remove(calendar, item.href, item.etag);
    // A click on a disabled button does nothing, so the test waits until the previous round has
    // released the button.
    QTRY_VERIFY_WITH_TIMEOUT(rig.button("syncNowButton")->isEnabled(), kRoundLimitMs);
    QTest::mouseClick(rig.button("syncNowButton"), Qt::LeftButton);
    QVERIFY(rig.rounds.wait(kRoundLimitMs));
    // The round reports failure: the server's deletions are held back rather than applied, so all
    // three local tasks remain.
    QCOMPARE(rig.rounds.last().at(0).toBool(), false);
    QCOMPARE(rig.tasks(), std::size_t{3});
    QVERIFY(rig.result().contains(QStringLiteral("本机一项也没有删除")));
    QVERIFY(rig.question().contains(QStringLiteral("要在本机也删除它们，还是保留它们并发回服务器？")));
    QVERIFY(rig.button("syncAcceptDeletionsButton")->isVisible());
    QVERIFY(rig.button("syncSendBackButton")->isVisible());
    keepPicture(rig.page, "calendar-sync-deletions.png");

    // Sending back uploads the held tasks again, so both sides end with three.
    QTest::mouseClick(rig.button("syncSendBackButton"), Qt::LeftButton);
    QVERIFY(rig.rounds.wait(kRoundLimitMs));
    QCOMPARE(rig.rounds.last().at(0).toBool(), true);
    QCOMPARE(rig.tasks(), std::size_t{3});
    QCOMPARE(client.listItems(calendar).size(), std::size_t{3});
    QVERIFY(!rig.button("syncSendBackButton")->isVisible());
}

// Wires everything by hand, not through PageRig, so it can keep the password field, resize the
// page to 460 by 300 for the pictures, and spy on failureToTell.
void CalendarSyncPageTest::connectingSyncsAndAFailureIsToldOnce()
{
    RadicaleServer server(RadicaleServer::Account{"alice", "s3cret"});
    const std::string calendar = server.makeCalendar("alice", "reminders");
    tockly::test::TempProgramFolder folder;
    const std::filesystem::path databaseFile = tockly::TaskTable::DatabaseFile(folder.path());
    tockly::TaskTable::Create(databaseFile);
    tockly::TaskTable::Open(databaseFile)->Insert(tockly::TaskFromRecord(reminder("on the page")));

    tockly::test::FakeClock clock({{2026, 12, 13}, {10, 0, 0}});
    tockly::sync::SecretStore secrets(std::chrono::seconds(5));
    tockly::sync::SyncScheduler scheduler(tockly::ConfigFiles(folder.path()), databaseFile, secrets, clock);
    CalendarSyncControl control(scheduler, nullptr);
    CalendarSyncPage *page = control.page();
    page->resize(460, 300);
    page->show();
    QSignalSpy rounds(&scheduler, &tockly::sync::SyncScheduler::roundFinished);
    QSignalSpy told(&scheduler, &tockly::sync::SyncScheduler::failureToTell);

    page->findChild<QLineEdit *>(QStringLiteral("syncAddressEdit"))->setText(QString::fromStdString(server.root()));
    page->findChild<QLineEdit *>(QStringLiteral("syncUserEdit"))->setText(QStringLiteral("alice"));
    auto *password = page->findChild<QLineEdit *>(QStringLiteral("syncPasswordEdit"));
    password->setText(QStringLiteral("s3cret"));
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("syncConnectButton")), Qt::LeftButton);
    QVERIFY(rounds.wait(kRoundLimitMs));
    QCOMPARE(rounds.first().at(0).toBool(), true);
    auto *result = page->findChild<QLabel *>(QStringLiteral("syncResultLabel"));
    // Received 0, sent 1 (the single local task), stamped with the fake clock's 10:00:00.
    QCOMPARE(result->text(), QStringLiteral("上次同步：2026-12-13 10:00:00\n同步完成：收到 0 项，发出 1 项，删除 0 项，冲突 0 项"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("syncCalendarLabel"))->text(), QString::fromStdString(calendar));
    // After connecting, the password is neither left in its field nor written into MainConfig.ini.
    QVERIFY(password->text().isEmpty());
    QVERIFY(folder.readFile("Config/MainConfig.ini").find("s3cret") == std::string::npos);
    keepPicture(page, "calendar-sync-done.png");

    // The server goes away: the page says why, the tray is told once.
    server.stop();
    // 300 seconds on, so the failing rounds are stamped 10:05:00.
    clock.advance(300);
    auto *syncNow = page->findChild<QPushButton *>(QStringLiteral("syncNowButton"));
    // Two failing rounds in a row; failureToTell must still have fired only once across both.
    for (int round = 0; round < 2; ++round) {
        QTRY_VERIFY_WITH_TIMEOUT(syncNow->isEnabled(), kRoundLimitMs);
        QTest::mouseClick(syncNow, Qt::LeftButton);
        QVERIFY(rounds.wait(kRoundLimitMs));
        QCOMPARE(rounds.last().at(0).toBool(), false);
    }
    QVERIFY(result->text().startsWith(QStringLiteral("上次同步：2026-12-13 10:05:00\n同步失败：")));
    QVERIFY(result->text().contains(QStringLiteral("无法连接服务器")));
    QCOMPARE(told.size(), 1);
    keepPicture(page, "calendar-sync-failed.png");

    // Back again: the password kept for the session still opens it.
    server.start();
    // The password field is empty by now, so this success shows the scheduler still holds the
    // password from the first connect.
    QTRY_VERIFY_WITH_TIMEOUT(syncNow->isEnabled(), kRoundLimitMs);
    QTest::mouseClick(syncNow, Qt::LeftButton);
    QVERIFY(rounds.wait(kRoundLimitMs));
    QCOMPARE(rounds.last().at(0).toBool(), true);
}

QTEST_MAIN(CalendarSyncPageTest)
#include "CalendarSyncPageTest.moc"
