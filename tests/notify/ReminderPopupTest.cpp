/*
 * Tests the popup shown for one due task. ShowPopup builds a parentless ReminderPopup from a
 * TaskRecord with a given id, fills it and shows it; ShowStored first stores the task in the
 * harness's real table and starts the harness player itself, so a test can tell whether an answer
 * stopped the sound. Each test then uses one answer (完成, 修改, 延时 or closing) and checks the stored
 * row, the upcoming grid, the harness's log of reported kind numbers, the player and whether the
 * popup destroyed itself. Popups are held through QPointer: Destroyed flushes deferred deletions
 * and reports whether the popup is gone, and tests whose popup stays open delete it themselves.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <sqlite3.h>

#include "NotifyHarness.h"
#include "notify/ReminderPopup.h"
#include "store/TaskRow.h"
#include "scheduler/Snooze.h"
#include "support/MessageRecorder.h"
#include "support/StoredRow.h"

// Lets QSignalSpy's QVariant arguments be read back as tockly::Task in changeAsksForTheStoredTask.
Q_DECLARE_METATYPE(tockly::Task)

using tockly::TaskRecord;
using tockly::test::NotifyHarness;
using tockly::test::Task;

namespace {

// A popup the harness's dispatcher would make for a stored task.
QPointer<ReminderPopup> ShowPopup(NotifyHarness &harness, const TaskRecord &task, std::int64_t id,
    const std::string &sound = "")
{
    // No parent owns the popup; it either deletes itself after closing or the test deletes it.
    auto *popup = new ReminderPopup(harness.context, nullptr);
    TaskRecord stored = task;
    // The id is set on a copy, so the caller's record keeps whatever id it had.
    stored.id = id;
    popup->fill(tockly::TaskFromRecord(stored));
    popup->showReminder(sound, true);
    return popup;
}

struct StoredPopup {
    std::int64_t id;
    QPointer<ReminderPopup> popup;
};

// The popup of a task stored in the harness's table, with the reminder sound playing.
StoredPopup ShowStored(NotifyHarness &harness, const TaskRecord &task)
{
    // Storing first gives the popup's answers a real row to write to, and the returned id is the
    // one the popup carries.
    const std::int64_t id = harness.add(task);
    const QPointer<ReminderPopup> popup = ShowPopup(harness, task, id);
    // The player is started by the test, not by the popup, since ShowPopup passes no sound;
    // stopped() then shows only whether an answer stopped it.
    harness.reminderPlayer.play(QStringLiteral("defult.wav"));
    return {id, popup};
}

// Closed popups destroy themselves once deferred deletions run.
bool Destroyed(const QPointer<ReminderPopup> &popup)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return popup.isNull();
}

// Counts the paint events of the widget it filters.
struct PaintCounter final : QObject {
    // Number of paint events seen so far; the web panel test compares it with the count at the
    // moment the panel is asked for.
    int count{0};
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event, paints included, still reach the popup; the filter
        // only counts.
        return false;
    }
};

std::vector<TaskRecord> Active(NotifyHarness &harness)
{
    // ActiveTasks rows turned into records; the snooze test relies on the newest row coming first.
    return tockly::test::StoredRows(harness.table().ActiveTasks());
}

}  // namespace

class ReminderPopupTest final : public QObject {
    Q_OBJECT

private slots:
    void showsTheTaskInItsLines_data()
    {
        QTest::addColumn<QString>("dateKind");
        QTest::addColumn<QString>("memo");
        // One row has a two-line memo; the other has a lunar date and an empty memo, which must
        // show as an empty label.
        QTest::newRow("Gregorian with memo") << QStringLiteral("阳历") << QStringLiteral("带上钥匙\n和伞");
        QTest::newRow("lunar, empty memo") << QStringLiteral("农历") << QString();
    }

    void showsTheTaskInItsLines()
    {
        QFETCH(QString, dateKind);
        QFETCH(QString, memo);
        NotifyHarness harness;
        const TaskRecord task = Task("闹钟", "起床", "1", "2011-12-31", "23:58:00", dateKind.toStdString(),
            memo.toStdString());
        const QPointer<ReminderPopup> popup = ShowPopup(harness, task, 42);

        QCOMPARE(popup->windowTitle(), QStringLiteral("Tockly2011提醒你"));
        QCOMPARE(popup->size(), QSize(484, 338));
        // Equal minimum and maximum sizes mean the 484x338 window cannot be resized.
        QCOMPARE(popup->minimumSize(), popup->maximumSize());
        QCOMPARE(popup->headingLabel->text(), QStringLiteral("[闹钟]起床"));
        QCOMPARE(popup->dueLabel->text(), dateKind + QStringLiteral(" 2011-12-31 23:58:00"));
        QCOMPARE(popup->memoLabel->text(), memo);
        // The task travels with the popup, not in hidden fields.
        QVERIFY(popup->findChildren<QLineEdit *>().isEmpty());
        QCOMPARE(popup->doneButton->text(), QStringLiteral("完成"));
        QCOMPARE(popup->changeButton->text(), QStringLiteral("修改"));
        QCOMPARE(popup->snoozeButton->text(), QStringLiteral("延时"));
        QCOMPARE(popup->webPanel->size(), QSize(468, 60));

        // The chooser lists the 12 entries of kSnoozeDelays in their order; index 0 (5分钟) is
        // selected and index 11 is 1周, the indexes the snooze rows use.
        QCOMPARE(popup->snoozeChooser->count(), 12);
        for (int i = 0; i < popup->snoozeChooser->count(); ++i)
            QCOMPARE(popup->snoozeChooser->itemText(i).toStdString(), tockly::kSnoozeDelays.at(i).entry);
        QCOMPARE(popup->snoozeChooser->currentText(), QStringLiteral("5分钟"));
        QCOMPARE(popup->snoozeChooser->itemText(11), QStringLiteral("1周"));
        delete popup;
    }

    void theWebPanelStaysInsideTheWindow_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::newRow("no memo") << QString();
        QTest::newRow("two lines") << QStringLiteral("带上钥匙\n和伞");
        QTest::newRow("twenty lines") << QStringLiteral("第一行\n").repeated(20);
        // The long line is 80 repeats of a five-character text, 400 characters with no break.
        QTest::newRow("one long line") << QStringLiteral("很长的记事").repeated(80);
    }

    // However long the memo, the web panel keeps its size and lies wholly
    // inside the window, the answers above it.
    void theWebPanelStaysInsideTheWindow()
    {
        QFETCH(QString, memo);
        NotifyHarness harness;
        const QPointer<ReminderPopup> popup
            = ShowPopup(harness, Task("日程", "开会", "1", "2011-11-03", "08:00:00", "阳历", memo.toStdString()), 1);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        const QRect panel = popup->webPanel->geometry();
        QCOMPARE(panel.size(), QSize(468, 60));
        // On failure the message gives the panel's geometry and the window's size.
        QVERIFY2(popup->rect().contains(panel), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                               .arg(panel.x()).arg(panel.y()).arg(panel.width())
                                                               .arg(panel.height()).arg(popup->width())
                                                               .arg(popup->height())));
        // Mapping each answer's bottom-left corner into popup coordinates gives its bottom edge,
        // which must not go below the panel's top.
        for (QWidget *answer : {static_cast<QWidget *>(popup->doneButton), static_cast<QWidget *>(popup->snoozeChooser)})
            QVERIFY(answer->mapTo(popup.data(), QPoint(0, answer->height())).y() <= panel.top());
        delete popup;
    }

    void showsModalOnTopWithoutTakingTheFocus()
    {
        NotifyHarness harness;
        const QPointer<ReminderPopup> popup = ShowPopup(harness, Task("日程", "开会", "1"), 1);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->windowModality(), Qt::ApplicationModal);
        QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(popup->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(popup->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
        // WA_ShowWithoutActivating keeps the popup from becoming the active window although it is
        // modal and on top.
        QVERIFY(QApplication::activeWindow() != popup);
        delete popup;
    }

    // The web panel (the web engine's first load, a page load) is asked for
    // once the popup's first frame is painted, once per showing.
    void theWebPanelComesAfterTheFirstFrame()
    {
        NotifyHarness harness;
        PaintCounter paints;
        QList<int> paintsWhenAsked;
        auto *popup = new ReminderPopup(harness.context, nullptr);
        // The host passed with the request must be the widget named sPanel1, and each request
        // records how many paints had happened by then.
        connect(popup, &NotifyWindow::webPanelWanted, this, [&](QWidget *host) {
            QCOMPARE(host->objectName(), QStringLiteral("sPanel1"));
            paintsWhenAsked << paints.count;
        });
        popup->installEventFilter(&paints);
        TaskRecord task = Task("日程", "开会", "1", "2011-11-03", "08:00:00");
        task.id = 1;
        popup->fill(tockly::TaskFromRecord(task));
        popup->showReminder("", true);
        // Nothing is asked for during showReminder itself; the request comes later through the
        // event loop.
        QVERIFY(paintsWhenAsked.isEmpty());
        QTRY_COMPARE(paintsWhenAsked.size(), 1);
        // At least one paint came before the single request.
        QVERIFY(paintsWhenAsked.front() > 0);
        // A later repaint must not ask for the panel a second time.
        popup->update();
        QTRY_VERIFY(paints.count > paintsWhenAsked.front());
        QCOMPARE(paintsWhenAsked.size(), 1);
        delete popup;
    }

    void startsTheSoundOnlyWhenItsFileExists()
    {
        NotifyHarness harness;
        // The path is built before the file is written; the first popup gets the existing file and
        // the player records it.
        const std::string sound = (harness.editorHarness.folder / "Music/defult.wav").string();
        harness.editorHarness.folder.writeFile("Music/defult.wav", "RIFF");
        const QPointer<ReminderPopup> first = ShowPopup(harness, Task("闹钟", "响", "1"), 1, sound);
        QCOMPARE(harness.reminderPlayer.played, QStringList{QString::fromStdString(sound)});

        // A missing file: the popup opens all the same, silently.
        const QPointer<ReminderPopup> second = ShowPopup(harness, Task("闹钟", "静", "1"), 2, sound + ".gone");
        QVERIFY(second->isVisible());
        QCOMPARE(harness.reminderPlayer.played.size(), 1);
        delete second;
        delete first;
    }

    // Each popup is application-modal, so the newest is the active modal widget; once it is closed
    // and destroyed the first one is again.
    void twoPopupsAtOnceNewestOnTop()
    {
        NotifyHarness harness;
        const QPointer<ReminderPopup> first = ShowPopup(harness, Task("闹钟", "一", "1"), 1);
        const QPointer<ReminderPopup> second = ShowPopup(harness, Task("计时", "二", "1"), 2);
        QVERIFY(first->isVisible() && second->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), second.data());
        second->close();
        QVERIFY(Destroyed(second));
        QCOMPARE(QApplication::activeModalWidget(), first.data());
        delete first;
    }

    void doneExpiresAOneTimeTask_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("reopened");
        // The third column is the list of kind numbers the write reports: 1 for 闹钟, 0 for 日程 and 4
        // for 计时.
        QTest::newRow("alarm") << QStringLiteral("闹钟") << QStringLiteral("一次") << QList<int>{1};
        QTest::newRow("schedule") << QStringLiteral("日程") << QStringLiteral("一次") << QList<int>{0};
        QTest::newRow("countdown") << QStringLiteral("计时") << QStringLiteral("一次") << QList<int>{4};
        // The task's own list only, whatever kind tags its title holds.
        QTest::newRow("alarm titled with the schedule tag")
            << QStringLiteral("闹钟") << QStringLiteral("看[日程]表") << QList<int>{1};
        QTest::newRow("countdown titled with the alarm tag")
            << QStringLiteral("计时") << QStringLiteral("[闹钟]响") << QList<int>{4};
        QTest::newRow("schedule titled with all three tags")
            << QStringLiteral("日程") << QStringLiteral("[计时][闹钟]") << QList<int>{0};
    }

    void doneExpiresAOneTimeTask()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QList<int>, reopened);
        NotifyHarness harness;
        const TaskRecord task = Task(kind.toStdString(), title.toStdString(), "1");
        const std::int64_t id = harness.add(task);
        // A repeating alarm stays stored beside the task so the test can check that done touches
        // only the popup's own row.
        const std::int64_t other = harness.add(Task("闹钟", "别的", "3"));
        const QPointer<ReminderPopup> popup = ShowPopup(harness, task, id);
        harness.reminderPlayer.play(QStringLiteral("defult.wav"));

        popup->doneButton->click();
        QCOMPARE(harness.read(id).status, std::string("1"));
        QCOMPARE(harness.read(other).status, std::string("0"));
        QVERIFY(!harness.inGrid(id));
        QVERIFY(harness.inGrid(other));
        QCOMPARE(harness.reopened, std::vector<int>(reopened.begin(), reopened.end()));
        QVERIFY(harness.reminderPlayer.stopped());
        QVERIFY(Destroyed(popup));
    }

    void doneOnARepeatingTaskWritesNothing()
    {
        NotifyHarness harness;
        const TaskRecord task = Task("闹钟", "每天", "3", "2011-12-31", "07:00:00");
        const auto [id, popup] = ShowStored(harness, task);

        popup->doneButton->click();
        // The repeating row must be left exactly as stored, every field equal to the task with its
        // id, and no write is reported; done still stops the sound and closes the popup.
        QCOMPARE(harness.read(id), [&] {
            TaskRecord stored = task;
            stored.id = id;
            return stored;
        }());
        QVERIFY(harness.reopened.empty());
        QVERIFY(harness.reminderPlayer.stopped());
        QVERIFY(Destroyed(popup));
    }

    void snoozeWritesAOneTimeGregorianCopy_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("xhtype");
        QTest::addColumn<QString>("dateKind");
        QTest::addColumn<QString>("due");
        // Due is counted from the clock's now, not from the task's 2011-10-01 09:00: 23:58 plus 5
        // minutes is 2012-01-01 00:03.
        QTest::newRow("5分钟 across the new year") << QStringLiteral("2011-12-31 23:58:00") << 0
                                                 << QStringLiteral("闹钟") << QStringLiteral("1")
                                                 << QStringLiteral("阳历") << QStringLiteral("2012-01-01 00:03:00");
        // Index 11 (1周) adds seven days: 2011-11-03 10:00 becomes 2011-11-10 10:00, and the weekly
        // task itself stays active.
        QTest::newRow("1周 on a weekly schedule") << QStringLiteral("2011-11-03 10:00:00") << 11
                                                 << QStringLiteral("日程") << QStringLiteral("4")
                                                 << QStringLiteral("阳历") << QStringLiteral("2011-11-10 10:00:00");
        // Index 4 (2小时): 2012-02-28 23:30 plus two hours is 2012-02-29 01:30, a leap day; the
        // lunar task's copy is written as 阳历.
        QTest::newRow("2小时 on a lunar countdown") << QStringLiteral("2012-02-28 23:30:00") << 4
                                                  << QStringLiteral("计时") << QStringLiteral("1")
                                                  << QStringLiteral("农历") << QStringLiteral("2012-02-29 01:30:00");
    }

    void snoozeWritesAOneTimeGregorianCopy()
    {
        QFETCH(QString, now);
        QFETCH(int, delay);
        QFETCH(QString, kind);
        QFETCH(QString, xhtype);
        QFETCH(QString, dateKind);
        QFETCH(QString, due);
        NotifyHarness harness;
        harness.clock().set(tockly::ReadDateTime(now.toStdString()));
        const TaskRecord task = Task(kind.toStdString(), "写报告", xhtype.toStdString(), "2011-10-01", "09:00:00",
            dateKind.toStdString(), "第三章");
        const auto [id, popup] = ShowStored(harness, task);
        popup->snoozeChooser->setCurrentIndex(delay);

        popup->snoozeButton->click();
        const std::vector<TaskRecord> active = Active(harness);
        const bool oneTime = xhtype == QStringLiteral("1");
        // A one-time task expires when its copy is written, leaving the copy as the only active
        // row; a repeating task stays active beside its copy, making two.
        QCOMPARE(active.size(), oneTime ? 1U : 2U);
        QCOMPARE(harness.read(id).status, std::string(oneTime ? "1" : "0"));
        const TaskRecord &copy = active.front();  // newest first
        QVERIFY(copy.id != id);
        QCOMPARE(copy.kind, kind.toStdString());
        QCOMPARE(copy.title, std::string("写报告"));
        QCOMPARE(copy.memo, std::string("第三章"));
        QCOMPARE(QString::fromStdString(copy.dueText), due);
        QCOMPARE(QString::fromStdString(copy.date), due.left(10));
        QCOMPARE(QString::fromStdString(copy.time), due.mid(11));
        QCOMPARE(copy.calendar, std::string("阳历"));
        // Whatever the source repeat and calendar, the copy is one-time ("1") and Gregorian, with
        // its date and time split from the due text.
        QCOMPARE(copy.repeat, std::string("1"));
        QVERIFY(harness.inGrid(copy.id));
        // The sound plays on; the kind's list shows the copy.
        QVERIFY(!harness.reminderPlayer.stopped());
        // The write reports the task's own kind number once, found from its stored kind name.
        QCOMPARE(harness.reopened, std::vector<int>{tockly::KindNumber(*tockly::KindFromStoredName(kind.toStdString()))});
        QVERIFY(Destroyed(popup));
    }

    // Only a snooze that was not written is told: the user would think the reminder moved.
    void failingAnswersKeepThePopupOpen_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("完成") << 1 << QStringList();
        QTest::newRow("修改") << 2 << QStringList();
        // Rows number the buttons 1 to 3 in the order of the buttons array below; only 延时 must
        // show a message.
        QTest::newRow("延时") << 3 << QStringList({QStringLiteral("无法保存延时，本提醒仍然有效：数据库连接失败!")});
    }

    void failingAnswersKeepThePopupOpen()
    {
        QFETCH(int, button);
        QFETCH(QStringList, told);
        NotifyHarness harness;
        const TaskRecord task = Task("闹钟", "起床", "1");
        const auto [id, popup] = ShowStored(harness, task);
        // The database is marked closed after the task was stored, so every answer fails on a row
        // that does exist.
        harness.closeDatabase();
        tockly::test::MessageRecorder messages;

        const std::array<QPushButton *, 3> buttons{popup->doneButton, popup->changeButton, popup->snoozeButton};
        // button - 1 turns the row's 1-based number into the array index.
        buttons.at(static_cast<std::size_t>(button - 1))->click();
        // A failing answer must not close the popup: it is still alive, visible and showing its
        // task.
        QVERIFY(!Destroyed(popup));
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->headingLabel->text(), QStringLiteral("[闹钟]起床"));
        QCOMPARE(messages.texts(), told);
        QCOMPARE(harness.read(id).status, std::string("0"));
        QCOMPARE(Active(harness).size(), 1U);
        delete popup;
    }

    // The copy and the expiry are one: a copy the database refuses leaves the
    // reminder active, in the grid, and its popup open.
    void snoozeRefusedByTheDatabaseLosesNothing()
    {
        NotifyHarness harness;
        const TaskRecord task = Task("闹钟", "起床", "1");
        const auto [id, popup] = ShowStored(harness, task);
        // A second SQLite connection to the same file adds a trigger that aborts every insert into
        // Task, so only the copy's insert fails while reads still work.
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(tockly::TaskTable::DatabaseFile(harness.editorHarness.folder.path()).c_str(), &other),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "CREATE TRIGGER refuse BEFORE INSERT ON Task BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(other);

        tockly::test::MessageRecorder messages;
        popup->snoozeButton->click();
        QVERIFY(popup->isVisible());
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.last().startsWith(QStringLiteral("无法保存延时，本提醒仍然有效：")));
        // The database's own error text, "refused" from the trigger, must reach the message after
        // the fixed prefix.
        QVERIFY2(messages.last().contains(QStringLiteral("refused")), qPrintable(messages.last()));
        QCOMPARE(harness.read(id).status, std::string("0"));
        QCOMPARE(Active(harness).size(), 1U);
        QVERIFY(harness.inGrid(id));
        delete popup;
    }

    void closeButtonWritesNothing()
    {
        NotifyHarness harness;
        const TaskRecord task = Task("闹钟", "起床", "1");
        const auto [id, popup] = ShowStored(harness, task);
        // Closing writes nothing and leaves the sound playing; the popup still destroys itself.
        popup->close();
        QVERIFY(Destroyed(popup));
        QCOMPARE(harness.read(id).status, std::string("0"));
        QVERIFY(harness.inGrid(id));
        QCOMPARE(Active(harness).size(), 1U);
        QVERIFY(!harness.reminderPlayer.stopped());
    }

    // "修改" asks for the task as it is stored now, of its own kind whatever
    // its title says, and the popup closes; the sound goes on.
    void changeAsksForTheStoredTask()
    {
        NotifyHarness harness;
        const TaskRecord task = Task("计时", "[闹钟]泡面", "3", "2011-11-03", "12:03:00", "阳历", "三分钟");
        const std::int64_t id = harness.add(task);
        const QPointer<ReminderPopup> popup = ShowPopup(harness, task, id);
        harness.reminderPlayer.play(QStringLiteral("defult.wav"));
        TaskRecord changed = harness.read(id);
        changed.memo = "五分钟";
        // The row is changed after the popup was filled, so the request must carry the stored memo
        // 五分钟, not the popup's 三分钟.
        harness.table().Update(tockly::TaskFromRecord(changed));
        QSignalSpy asked(popup.data(), &ReminderPopup::changeRequested);

        popup->changeButton->click();
        QCOMPARE(asked.size(), 1);
        const tockly::Task wanted = asked.front().front().value<tockly::Task>();
        QCOMPARE(wanted.id, id);
        // The kind is read from the stored kind, Countdown, although the title starts with [闹钟].
        QVERIFY(wanted.kind == tockly::TaskKind::Countdown);
        QCOMPARE(wanted.title, std::string("[闹钟]泡面"));
        QCOMPARE(wanted.memo, std::string("五分钟"));
        QVERIFY(Destroyed(popup));
        QVERIFY(!harness.reminderPlayer.stopped());
    }

    void changeOfADeletedTaskDoesNothing()
    {
        NotifyHarness harness;
        const TaskRecord task = Task("闹钟", "起床", "1");
        const auto [id, popup] = ShowStored(harness, task);
        QSignalSpy asked(popup.data(), &ReminderPopup::changeRequested);
        // With the row deleted, clicking 修改 must neither emit changeRequested nor close the popup;
        // processEvents lets any queued emission arrive before the spy is checked.
        harness.table().Delete(id);
        popup->changeButton->click();
        QCoreApplication::processEvents();
        QVERIFY(popup->isVisible());
        QVERIFY(asked.isEmpty());
        delete popup;
    }
};

QTEST_MAIN(ReminderPopupTest)
#include "ReminderPopupTest.moc"
