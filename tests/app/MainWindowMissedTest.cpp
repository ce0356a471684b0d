// Missed reminders end to end: runs of the main window over one program
// folder with the fake clock moved between and during them; what came due
// while nobody looked shows once in "错过的提醒", and programs and shutdowns
// never act late.

#include <QPushButton>
#include <QtTest>

#include "MainWindowRig.h"
#include "app/TaskListModel.h"
#include "notify/MissedRemindersWindow.h"
#include "notify/ReminderPopup.h"
#include "editors/TaskEditor.h"
#include "store/TaskRow.h"
#include "support/StoredRow.h"

using namespace tockly;
using namespace tockly::test;

namespace {

constexpr int kAlarmList = 1;

DateTime At(int hour, int minute, int second)
{
    return {{2011, 11, 3}, {hour, minute, second}};
}

struct MissedRig {
    MainWindowRig rig;

    MissedRig()
    {
        rig.clock.set(At(8, 0, 0));
        rig.makeDatabase();
        rig.folder.writeFile("Music/defult.wav", "RIFF");
    }

    // A one-time task of `kind` due today at `time`.
    std::int64_t add(const std::string &kind, const std::string &name, const std::string &time,
        const std::string &repeat = "1")
    {
        return rig.addTask(kind, name, repeat, "2011-11-03", time);
    }

    // A run of the program starting at `moment`.
    MainWindow &startAt(const DateTime &moment)
    {
        rig.clock.set(moment);
        return rig.start();
    }

    // The end sequence, then the windows go.
    void close()
    {
        QVERIFY(rig.application->endProgram());
        rig.stop();
    }

    void scanAt(const DateTime &moment) { rig.fire(rig.engine->scanTimer, moment); }

    std::string kept() const { return ConfigFiles{rig.folder.path()}.read(keys::LastExamined); }

    // The names listed in "错过的提醒", top to bottom; empty when it is not open.
    QStringList listed() const
    {
        QStringList names;
        const MissedRemindersWindow *window = rig.application->missedReminders();
        if (window == nullptr || !window->isVisible())
            return names;
        for (const MissedReminder &entry : window->entries())
            names.append(QString::fromStdString(tockly::TaskHeading(entry.task)));
        return names;
    }

    QList<ReminderPopup *> openPopups() const
    {
        QList<ReminderPopup *> shown;
        for (ReminderPopup *popup : rig.form->findChildren<ReminderPopup *>())
            if (popup->isVisible())
                shown.append(popup);
        return shown;
    }

    // The status bar's task count text at `moment`.
    QString taskCountText(const DateTime &moment)
    {
        QSignalSpy texts(rig.engine, &ReminderEngine::clockTexts);
        rig.fire(rig.engine->clockTimer, moment);
        return texts.isEmpty() ? QString() : texts.back().at(2).toString();
    }

    int popups() const
    {
        int shown = 0;
        for (const ReminderPopup *popup : rig.form->findChildren<ReminderPopup *>())
            shown += popup->isVisible() ? 1 : 0;
        return shown;
    }

    // Nothing acted late: no program started, no shutdown warned of.
    bool nothingActed() const { return rig.fakeStarter.opened.empty() && !rig.shutdownWarning->isVisible(); }
};

}  // namespace

class MainWindowMissedTest final : public QObject {
    Q_OBJECT

private slots:
    void whatCameDueWhileClosedIsShownAtTheNextStartOnce()
    {
        MissedRig missed;
        missed.add("闹钟", "起床", "09:00:00");
        missed.add("程序", "备份", "09:10:00");
        missed.add("关机", "下班", "09:20:00");
        // Due in the second the next run starts: the scan's, however late its first tick.
        missed.add("闹钟", "午饭", "10:00:00");

        // A first start has no record: nothing is looked at.
        missed.startAt(At(8, 0, 0));
        QCOMPARE(missed.listed(), QStringList{});
        missed.scanAt(At(8, 0, 0));
        missed.scanAt(At(8, 0, 1));
        missed.close();
        QCOMPARE(missed.kept(), std::string("2011-11-03 08:00:01"));

        missed.startAt(At(10, 0, 0));
        QCOMPARE(missed.listed(),
            (QStringList{QStringLiteral("[关机]下班"), QStringLiteral("[程序]备份"), QStringLiteral("[闹钟]起床")}));
        QCOMPARE(missed.rig.reminderPlayer.played.size(), 1);
        missed.scanAt(At(10, 0, 3));
        missed.scanAt(At(10, 0, 4));
        QCOMPARE(missed.listed().size(), 3);
        QCOMPARE(missed.popups(), 1);
        QVERIFY(missed.nothingActed());
        // Answered: an open popup would be listed again at the next start.
        missed.openPopups().front()->doneButton->click();
        missed.close();

        // Listed once: the third run has nothing missed.
        missed.startAt(At(11, 0, 0));
        QCOMPARE(missed.listed(), QStringList{});
        QVERIFY(missed.rig.application->missedReminders() == nullptr);
        QVERIFY(missed.nothingActed());
    }

    void aForwardJumpDuringARunListsWhatCameDueInBetween()
    {
        MissedRig missed;
        const std::int64_t alarm = missed.add("闹钟", "起床", "09:00:00");
        missed.add("程序", "备份", "09:30:00");
        missed.add("日程", "晨会", "09:59:00", "3");
        // The scan's own minute of catch-up: a popup, not listed.
        missed.add("闹钟", "喝水", "09:59:01");
        MainWindow &form = missed.startAt(At(8, 0, 0));
        missed.scanAt(At(8, 0, 0));

        missed.scanAt(At(10, 0, 0));
        QCOMPARE(missed.listed(),
            (QStringList{QStringLiteral("[日程]晨会"), QStringLiteral("[程序]备份"), QStringLiteral("[闹钟]起床")}));
        QCOMPARE(missed.popups(), 1);
        QVERIFY(missed.nothingActed());
        QCOMPARE(missed.kept(), std::string("2011-11-03 10:00:00"));

        // "完成" expires the one-time alarm as its popup would.
        for (ReminderPopup *popup : form.findChildren<ReminderPopup *>())
            popup->close();
        QCOMPARE(form.kindList(kAlarmList).rowCount(), 2);
        QTest::mouseClick(missed.rig.application->missedReminders()->doneButton(2), Qt::LeftButton);
        QVERIFY(!missed.rig.database->ReadTask(alarm)->active);
        QCOMPARE(form.kindList(kAlarmList).rowCount(), 1);
        QCOMPARE(missed.listed().size(), 2);
    }

    void escapeLeavesAReminderPopupOpen()
    {
        MissedRig missed;
        missed.add("闹钟", "起床", "09:00:00");
        missed.startAt(At(8, 59, 59));
        missed.scanAt(At(9, 0, 0));
        QCOMPARE(missed.popups(), 1);
        const QPointer<ReminderPopup> popup = missed.openPopups().front();
        QTest::keyClick(popup.data(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!popup.isNull() && popup->isVisible());
        QVERIFY(missed.rig.database->ReadTask(1)->active);
    }

    // However a one-time reminder's popup went without "完成" or "延时", the
    // next start lists it, and the status bar counts it until it is answered;
    // a repeating one rings again and is not kept.
    void aReminderLeftUnansweredIsListedAtTheNextStart_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << QStringLiteral("close");
        QTest::newRow("修改, then 取消") << QStringLiteral("change");
        QTest::newRow("open when the program ended") << QStringLiteral("open");
    }

    void aReminderLeftUnansweredIsListedAtTheNextStart()
    {
        QFETCH(QString, how);
        MissedRig missed;
        const std::int64_t alarm = missed.add("闹钟", "起床", "09:00:00");
        missed.add("日程", "晨会", "09:00:00", "3");
        missed.startAt(At(8, 59, 59));
        QCOMPARE(missed.taskCountText(At(8, 59, 59)), QStringLiteral("最近任务数量:2 个"));
        missed.scanAt(At(9, 0, 0));
        QCOMPARE(missed.popups(), 2);
        for (const QPointer<ReminderPopup> popup : missed.openPopups()) {
            if (how == QStringLiteral("close")) {
                popup->close();
            } else if (how == QStringLiteral("change")) {
                TaskEditor *editor = nullptr;
                popup->changeButton->click();
                QMetaObject::invokeMethod(
                    missed.rig.form,
                    [&editor] {
                        editor = qobject_cast<TaskEditor *>(QApplication::activeModalWidget());
                        if (editor != nullptr)
                            editor->cancelButton->click();
                    },
                    Qt::QueuedConnection);
                QTRY_VERIFY(editor != nullptr);
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(missed.popups(), how == QStringLiteral("open") ? 2 : 0);
        QCOMPARE(missed.taskCountText(At(9, 0, 5)), QStringLiteral("未答复的提醒:1 个"));
        missed.scanAt(At(9, 0, 5));
        missed.close();

        missed.startAt(At(9, 30, 0));
        QCOMPARE(missed.listed(), QStringList{QStringLiteral("[闹钟]起床")});
        QCOMPARE(missed.rig.application->missedReminders()->entries().front().moment, At(9, 0, 0));
        QCOMPARE(missed.taskCountText(At(9, 30, 0)), QStringLiteral("未答复的提醒:1 个"));
        // "知道了" is no answer: listed again at the next start.
        missed.rig.application->missedReminders()->closeButton->click();
        missed.close();
        missed.startAt(At(9, 40, 0));
        QCOMPARE(missed.listed(), QStringList{QStringLiteral("[闹钟]起床")});

        // "完成" there answers it.
        QTest::mouseClick(missed.rig.application->missedReminders()->doneButton(0), Qt::LeftButton);
        QVERIFY(!missed.rig.database->ReadTask(alarm)->active);
        QCOMPARE(missed.taskCountText(At(9, 40, 1)), QStringLiteral("最近任务数量:1 个"));
        missed.close();
        missed.startAt(At(9, 50, 0));
        QCOMPARE(missed.listed(), QStringList{});
    }

    // Answered by "延时", or changed to another moment in its editor, a
    // reminder is no longer unanswered.
    void anAnswerOrAChangeEndsUnanswered()
    {
        MissedRig missed;
        const std::int64_t snoozed = missed.add("闹钟", "起床", "09:00:00");
        const std::int64_t changed = missed.add("计时", "泡面", "09:00:00");
        missed.startAt(At(8, 59, 59));
        missed.scanAt(At(9, 0, 0));
        QCOMPARE(missed.popups(), 2);
        for (ReminderPopup *popup : missed.openPopups())
            popup->close();
        QCOMPARE(missed.taskCountText(At(9, 0, 1)), QStringLiteral("未答复的提醒:2 个"));
        TaskRecord later = *tockly::test::StoredRow(missed.rig.database->ReadTask(changed));
        later.time = "18:00:00";
        later.dueText = later.date + " " + later.time;
        missed.rig.database->Update(tockly::TaskFromRecord(later));
        missed.close();

        missed.startAt(At(9, 30, 0));
        QCOMPARE(missed.listed(), QStringList{QStringLiteral("[闹钟]起床")});
        missed.rig.application->missedReminders()->closeButton->click();
        missed.rig.engine->reminderDue(missed.rig.engine->upcomingGrid().task(2));
        QCOMPARE(missed.openPopups().size(), 1);
        missed.openPopups().front()->snoozeButton->click();
        QVERIFY(!missed.rig.database->ReadTask(snoozed)->active);
        QCOMPARE(missed.taskCountText(At(9, 30, 1)), QStringLiteral("最近任务数量:2 个"));
        missed.close();
        missed.startAt(At(9, 31, 0));
        QCOMPARE(missed.listed(), QStringList{});
    }

    void theLastExaminedMomentIsWrittenAtMostOnceAMinute()
    {
        MissedRig missed;
        missed.startAt(At(8, 0, 0));
        QCOMPARE(missed.kept(), std::string("2011-11-03 07:59:59"));
        QStringList written;
        for (int second = 0; second <= 150; ++second) {
            const std::string before = missed.kept();
            missed.scanAt(AddSeconds(At(8, 0, 0), second));
            if (missed.kept() != before)
                written.append(QString::fromStdString(missed.kept()));
        }
        QCOMPARE(written, (QStringList{QStringLiteral("2011-11-03 08:00:59"), QStringLiteral("2011-11-03 08:01:59")}));
        // "退出" leaves without the end sequence, but keeps the moment too.
        missed.rig.application->quitAtOnce();
        QCOMPARE(missed.kept(), std::string("2011-11-03 08:02:30"));
    }
};

QTEST_MAIN(MainWindowMissedTest)
#include "MainWindowMissedTest.moc"
