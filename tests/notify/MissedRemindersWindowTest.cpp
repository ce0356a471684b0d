/*
 * Tests the window that lists missed reminders. Each test builds a WindowRig over NotifyHarness,
 * passes MissedReminder entries to add together with a sound path that exists, and then checks the
 * window's entries, its entry frames, the harness player and the harness's log of kind numbers
 * reported by task writes. Missed turns a harness Task row with a chosen id into an entry reported
 * at a given moment and count. Done answers go to the harness's real table, so they can expire
 * rows, drop them from the upcoming grid, or fail when the database is marked closed.
 */
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "NotifyHarness.h"
#include "notify/MissedRemindersWindow.h"
#include "store/TaskRow.h"

using tockly::DateTime;
using tockly::MissedReminder;
using tockly::test::NotifyHarness;
using tockly::test::Task;

namespace {

// The task itself is due 2011-11-03 09:00 with memo "备注 " plus the name; moment and times describe
// the miss, and the frame shows the moment, not the due time.
MissedReminder Missed(const std::string &kind, const std::string &name, const std::string &repeat,
    const DateTime &moment, const std::string &id, int times = 1)
{
    // Only entries whose kind is neither 程序 nor 关机 are marked replayable; the first test expects
    // exactly those two frames disabled.
    const bool replayable = kind != "程序" && kind != "关机";
    tockly::TaskRecord row = Task(kind, name, repeat, "2011-11-03", "09:00:00", "阳历", "备注 " + name);
    // The id string goes through std::stoll, so a non-numeric id throws; ids() turns it back into
    // a string for comparison.
    row.id = std::stoll(id);
    return {moment, times, tockly::TaskFromRecord(row), replayable};
}

const DateTime kNine{{2011, 11, 3}, {9, 0, 0}};
const DateTime kTen{{2011, 11, 3}, {10, 0, 0}};

struct WindowRig {
    NotifyHarness harness;
    // Declared after harness so harness.context already exists when the window is built.
    MissedRemindersWindow window{harness.context, nullptr};
    std::string sound;

    WindowRig()
    {
        // The path handed to add points at a file that exists; the first test expects exactly this
        // path to be played.
        harness.editorHarness.folder.writeFile("Music/defult.wav", "RIFF");
        sound = (harness.editorHarness.folder / "Music/defult.wav").string();
    }

    void add(const std::vector<MissedReminder> &missed) { window.add(missed, sound); }

    std::vector<std::string> ids() const
    {
        std::vector<std::string> listed;
        // ids come out in the window's entry order, which the merge test checks.
        for (const MissedReminder &entry : window.entries())
            listed.push_back(std::to_string(entry.task.id));
        return listed;
    }

    // The entry frames top to bottom, once the list replaced last is gone.
    QList<QFrame *> frames() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChildren<QFrame *>(QStringLiteral("missedEntry"));
    }
};

// Tests index the result as heading, time, memo, in the order findChildren returns the labels.
QStringList LabelTexts(const QWidget *frame)
{
    QStringList texts;
    for (const QLabel *label : frame->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

}  // namespace

class MissedRemindersWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void listsEachTaskWithDoneOnlyForOneTimeRemindersAndGreysWhatNeverActsLate()
    {
        WindowRig rig;
        // Four entries: an alarm missed at 10:00, a schedule missed three times, and a program and
        // a shutdown that are never replayed; the first add shows the window and plays the sound
        // once.
        rig.add({Missed("闹钟", "起床", "1", kTen, "1"), Missed("日程", "晨会", "3", kNine, "2", 3),
            Missed("程序", "备份", "1", kNine, "3"), Missed("关机", "关机", "1", kNine, "4")});
        QVERIFY(rig.window.isVisible());
        QCOMPARE(rig.window.windowTitle(), QStringLiteral("错过的提醒"));
        QCOMPARE(rig.harness.reminderPlayer.played, QStringList{QString::fromStdString(rig.sound)});

        const QList<QFrame *> frames = rig.frames();
        QCOMPARE(frames.size(), 4);
        QCOMPARE(LabelTexts(frames[0]),
            (QStringList{QStringLiteral("[闹钟]起床"), QStringLiteral("2011-11-03 10:00:00"), QStringLiteral("备注 起床")}));
        // A count above one adds a count suffix to the time label.
        QCOMPARE(LabelTexts(frames[1])[1], QStringLiteral("2011-11-03 09:00:00（共 3 次）"));
        // A non-replayable entry gets the 未执行 suffix instead.
        QCOMPARE(LabelTexts(frames[2])[1], QStringLiteral("2011-11-03 09:00:00　未执行"));
        // Only the one-time replayable alarm gets a done button; the schedule, with repeat "3",
        // has none, and the two greyed entries have none.
        const bool enabled[] = {true, true, false, false};
        const bool hasDone[] = {true, false, false, false};
        for (int index = 0; index < 4; ++index) {
            QCOMPARE(frames[index]->isEnabled(), enabled[index]);
            QCOMPARE(rig.window.doneButton(index) != nullptr, hasDone[index]);
        }
    }

    void doneExpiresTheOneTimeTaskAndReloadsTheGridAndItsList()
    {
        WindowRig rig;
        const std::int64_t alarm = rig.harness.add(Task("闹钟", "起床", "1", "2011-11-03", "09:00:00"));
        const std::int64_t countdown = rig.harness.add(Task("计时", "泡茶", "1", "2011-11-03", "09:30:00"));
        rig.add({Missed("计时", "泡茶", "1", kTen, std::to_string(countdown)),
            Missed("闹钟", "起床", "1", kNine, std::to_string(alarm))});

        // Button 1 is the alarm's: it is written as status "1", leaves the grid, and the write
        // reports kind number 1; the window then lists only the countdown and stays open.
        QTest::mouseClick(rig.window.doneButton(1), Qt::LeftButton);
        QCOMPARE(rig.harness.read(alarm).status, std::string("1"));
        QVERIFY(!rig.harness.inGrid(alarm));
        QCOMPARE(rig.harness.reopened, std::vector<int>{1});
        QCOMPARE(rig.ids(), std::vector<std::string>{std::to_string(countdown)});
        QCOMPARE(rig.frames().size(), 1);
        QVERIFY(rig.window.isVisible());

        // The last one answered closes the window.
        QTest::mouseClick(rig.window.doneButton(0), Qt::LeftButton);
        QCOMPARE(rig.harness.read(countdown).status, std::string("1"));
        // The countdown's write reports kind number 4, appended after the alarm's 1.
        QCOMPARE(rig.harness.reopened, (std::vector<int>{1, 4}));
        QVERIFY(!rig.window.isVisible());
    }

    void doneWithoutTheDatabaseKeepsTheEntry()
    {
        WindowRig rig;
        const std::int64_t alarm = rig.harness.add(Task("闹钟", "起床", "1", "2011-11-03", "09:00:00"));
        rig.add({Missed("闹钟", "起床", "1", kNine, std::to_string(alarm))});
        // With the database marked closed the done click must change nothing: the entry stays
        // listed, the window stays open and the row keeps status "0".
        rig.harness.closeDatabase();
        QTest::mouseClick(rig.window.doneButton(0), Qt::LeftButton);
        QCOMPARE(rig.ids(), std::vector<std::string>{std::to_string(alarm)});
        QVERIFY(rig.window.isVisible());
        QCOMPARE(rig.harness.read(alarm).status, std::string("0"));
    }

    void whatIsMissedWhileOpenIsAddedWithoutASecondSound()
    {
        WindowRig rig;
        rig.add({Missed("闹钟", "起床", "3", kNine, "1")});
        // An empty batch leaves the list and the sound count as they are.
        rig.add({});
        // Id 1 comes again with times 2, so it merges into the existing entry: 1 + 2 = 3 times and
        // the later moment kTen; the result lists "2" then "1", and no second sound plays while
        // the window is open.
        rig.add({Missed("日程", "晨会", "1", kTen, "2"), Missed("闹钟", "起床", "3", kTen, "1", 2)});
        QCOMPARE(rig.ids(), (std::vector<std::string>{"2", "1"}));
        QCOMPARE(rig.window.entries()[1].times, 3);
        QCOMPARE(rig.window.entries()[1].moment, kTen);
        QCOMPARE(rig.frames().size(), 2);
        QCOMPARE(rig.harness.reminderPlayer.played.size(), 1);

        // "知道了" closes it with its sound; what is missed later opens it again, alone.
        QTest::mouseClick(rig.window.closeButton, Qt::LeftButton);
        QVERIFY(!rig.window.isVisible());
        QCOMPARE(rig.harness.reminderPlayer.closes, 1);
        // After the window was closed, the next miss starts a fresh list holding only id 5 and
        // plays the sound again, making two.
        rig.add({Missed("闹钟", "午睡", "1", kTen, "5")});
        QVERIFY(rig.window.isVisible());
        QCOMPARE(rig.ids(), std::vector<std::string>{"5"});
        QCOMPARE(rig.harness.reminderPlayer.played.size(), 2);
    }
};

QTEST_MAIN(MissedRemindersWindowTest)
#include "MissedRemindersWindowTest.moc"
