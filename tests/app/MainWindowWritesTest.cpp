// Whoever writes a task (an editor, a popup's answer, `tockly` in another
// process, the calendar import, a sync round) the upcoming grid and the kind
// list of the task's kind show it, with nobody reloading by hand: the one
// writer's signal, or the watch on the database for other processes, brings
// it there. The clock is the test's and the timers stay stopped.

#include <algorithm>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QtTest>

#include "MainWindowRig.h"
#include "RadicaleServer.h"
#include "app/CalendarMenu.h"
#include "app/TaskListModel.h"
#include "config/ConfigFiles.h"
#include "support/MessageRecorder.h"
#include "support/ToolRun.h"
#include "sync/FolderSync.h"

using namespace tockly;
using namespace tockly::test;

namespace {

constexpr int kScheduleList = 0;
constexpr int kAlarmList = 1;
constexpr DateTime kStart{{2011, 11, 3}, {8, 0, 0}};
// How long a write of another process may take to be noticed, and a sync round to end.
constexpr int kNoticeMs = 10000;
constexpr int kRoundMs = 60000;

// Whether a row of `model` shows `text` in one of its cells.
bool Shows(const QAbstractItemModel &model, const QString &text)
{
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.index(row, column).data().toString().contains(text))
                return true;
    return false;
}

}  // namespace

class MainWindowWritesTest final : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowRig> rig;

    bool inGrid(const QString &text) const { return Shows(*UpcomingView(*rig->form)->model(), text); }
    bool listed(int kindNumber, const QString &text) const { return Shows(rig->form->kindList(kindNumber), text); }

private slots:
    void init()
    {
        rig = std::make_unique<MainWindowRig>();
        rig->makeDatabase();
        rig->clock.set(kStart);
    }

    void cleanup() { rig.reset(); }

    void anEditorsSaveShowsAtOnce()
    {
        rig->start();
        TaskEditor &editor = rig->editor(kAlarmList);
        editor.prepareNew();
        editor.titleEdit->setText(QStringLiteral("起床"));
        editor.dateEdit->setDate(QDate(2011, 11, 4));
        editor.timeEdit->setTime(QTime(7, 0));
        editor.okButton->click();
        QVERIFY(inGrid(QStringLiteral("起床")));
        QVERIFY(listed(kAlarmList, QStringLiteral("起床")));
    }

    void aPopupsSnoozeAndDoneShowAtOnce()
    {
        rig->addTask("闹钟", "起床", "1", "2011-11-03", "08:00:05");
        rig->addTask("日程", "开会", "1", "2011-11-03", "08:00:05");
        rig->start();
        rig->fire(rig->engine->scanTimer, {{2011, 11, 3}, {8, 0, 5}});
        const QList<ReminderPopup *> popups = rig->shownPopups();
        QCOMPARE(popups.size(), 2);
        const auto about = [&popups](const QString &title) {
            return *std::ranges::find_if(popups, [&title](ReminderPopup *popup) {
                return popup->headingLabel->text().contains(title);
            });
        };

        // The first delay, five minutes: the copy takes the one-time task's place.
        about(QStringLiteral("起床"))->snoozeButton->click();
        QVERIFY(inGrid(QStringLiteral("2011-11-03 08:05:05")));
        QVERIFY(listed(kAlarmList, QStringLiteral("08:05:05")));
        QVERIFY(!listed(kAlarmList, QStringLiteral("08:00:05")));

        about(QStringLiteral("开会"))->doneButton->click();
        QVERIFY(!inGrid(QStringLiteral("开会")));
        QVERIFY(!listed(kScheduleList, QStringLiteral("开会")));
    }

    void anotherProcessesWriteShowsWithoutATick()
    {
        rig->start();
        const ToolRun added = RunTool(rig->folder, {TOCKLY_CLI, "add", "--folder", rig->folder.path().string(), "--kind",
            "闹钟", "--title", "外面", "--date", "2099-12-31", "--time", "09:00:00"});
        QVERIFY2(added.exit == 0, added.err.c_str());
        QTRY_VERIFY_WITH_TIMEOUT(inGrid(QStringLiteral("外面")), kNoticeMs);
        QVERIFY(listed(kAlarmList, QStringLiteral("外面")));
    }

    void anImportShowsAtOnce()
    {
        MessageRecorder messages;
        rig->start();
        rig->folder.writeFile("in.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20111101T000000Z\r\n"
            "DTSTART:20111105T080000\r\nSUMMARY:牙医\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
            "TRIGGER:-PT10M\r\nDESCRIPTION:a\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        rig->form->findChild<CalendarMenu *>()->importFrom(QString::fromStdString((rig->folder / "in.ics").string()));
        QVERIFY2(messages.texts().last().startsWith(QStringLiteral("已导入 1 个提醒")), qPrintable(messages.texts().last()));
        QVERIFY(inGrid(QStringLiteral("牙医")));
        QVERIFY(listed(kScheduleList, QStringLiteral("牙医")));
    }

    void aSyncRoundsChangesShowWhenItEnds()
    {
        RadicaleServer server;
        const std::string calendar = server.makeCalendar("alice", "reminders");
        QVERIFY(sync::SetUpAccount(ConfigFiles(rig->folder.path()), QUrl(QString::fromStdString(calendar)),
            QStringLiteral("alice"), QString())
                    .done);
        // Another client's event, with an alarm that shows a text.
        const ToolRun put = RunTool(rig->folder, {TOCKLY_PYTHON, TOCKLY_OTHER_CLIENT, calendar, "alice", "", "add", "u1",
            "体检", "2011-11-06 09:00:00", "-PT15M"});
        QVERIFY2(put.exit == 0, put.err.c_str());
        rig->start();

        TrayMenu(*rig->form)->findChild<QAction *>(QStringLiteral("MenuItem6"))->trigger();
        auto *syncNow = rig->form->findChild<QPushButton *>(QStringLiteral("syncNowButton"));
        QVERIFY(syncNow != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(syncNow->isEnabled(), kRoundMs);
        syncNow->click();
        QTRY_VERIFY_WITH_TIMEOUT(inGrid(QStringLiteral("体检")), kRoundMs);
        QVERIFY(listed(kScheduleList, QStringLiteral("体检")));
    }
};

QTEST_MAIN(MainWindowWritesTest)
#include "MainWindowWritesTest.moc"
