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
#include "store/TaskTable.h"
#include "support/FakeClock.h"
#include "support/TempProgramFolder.h"
#include "sync/SyncScheduler.h"

using tockly::test::RadicaleServer;

namespace {

constexpr int kRoundLimitMs = 30000;

// Where a run that asks for it (TOCKLY_SCREENSHOT_DIR) keeps pictures of the
// page; the page then stays a second as it is, for a capture of the whole screen.
void keepPicture(QWidget *page, const char *name)
{
    // The page's layout takes in the latest texts first.
    QCoreApplication::sendPostedEvents();
    if (const char *folder = std::getenv("TOCKLY_SCREENSHOT_DIR")) {
        page->grab().save(QString::fromUtf8(folder) + u'/' + QLatin1String(name));
        QTest::qWait(1000);
    }
}

}  // namespace

class CalendarSyncPageTest : public QObject {
    Q_OBJECT

private slots:
    void connectingSyncsAndAFailureIsToldOnce();
};

void CalendarSyncPageTest::connectingSyncsAndAFailureIsToldOnce()
{
    RadicaleServer server(RadicaleServer::Account{"alice", "s3cret"});
    const std::string calendar = server.makeCalendar("alice", "reminders");
    tockly::test::TempProgramFolder folder;
    const std::filesystem::path databaseFile = tockly::TaskTable::DatabaseFile(folder.path());
    tockly::TaskTable::Create(databaseFile);
    tockly::TaskRecord task;
    task.kind = "日程";
    task.title = "on the page";
    task.date = "2027-05-01";
    task.time = "08:00:00";
    task.calendar = "阳历";
    task.repeat = "1";
    task.dueText = "2027-05-01 08:00:00";
    tockly::TaskTable::Open(databaseFile)->InsertReminder(task);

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
    QCOMPARE(result->text(), QStringLiteral("上次同步：2026-12-13 10:00:00\n同步完成：收到 0 项，发出 1 项，删除 0 项，冲突 0 项"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("syncCalendarLabel"))->text(), QString::fromStdString(calendar));
    QVERIFY(password->text().isEmpty());
    QVERIFY(folder.readFile("Config/MainConfig.ini").find("s3cret") == std::string::npos);
    keepPicture(page, "calendar-sync-done.png");

    // The server goes away: the page says why, the tray is told once.
    server.stop();
    clock.advance(300);
    auto *syncNow = page->findChild<QPushButton *>(QStringLiteral("syncNowButton"));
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
    QTRY_VERIFY_WITH_TIMEOUT(syncNow->isEnabled(), kRoundLimitMs);
    QTest::mouseClick(syncNow, Qt::LeftButton);
    QVERIFY(rounds.wait(kRoundLimitMs));
    QCOMPARE(rounds.last().at(0).toBool(), true);
}

QTEST_MAIN(CalendarSyncPageTest)
#include "CalendarSyncPageTest.moc"
