// The quick-entry box of the main window, driven by the keyboard: the reading
// shows while the line is typed, Enter saves through the editors' procedure,
// the lists and the upcoming grid show the task, and the scan brings its
// popup at its moment; a shutdown is asked about first; "详细…" opens the
// kind's editor filled in; the tray's "快速添加…" brings the line.

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

#include "MainWindowRig.h"
#include "app/QuickEntryBox.h"
#include "app/TaskListModel.h"
#include "notify/ReminderPopup.h"
#include "support/MessageRecorder.h"
#include "support/StoredRow.h"

using namespace Qt::StringLiterals;
using namespace tockly;
using namespace tockly::test;

namespace {

constexpr int kScheduleList = 0;
constexpr int kShutdownList = 3;
// A Wednesday afternoon.
constexpr DateTime kNow{{2026, 12, 16}, {14, 20, 30}};

struct QuickRig {
    MainWindowRig rig;

    QuickRig()
    {
        rig.clock.set(kNow);
        rig.makeDatabase();
        rig.folder.writeFile("Music/defult.wav", "RIFF");
    }

    QuickEntryBox &start()
    {
        MainWindow &form = rig.start();
        form.show();
        return form.quickEntry();
    }

    // Key by key, each key carrying its character (QTest's clicks know ASCII only).
    void type(QuickEntryBox &box, const QString &text)
    {
        box.focusLine();
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(box.line, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(box.line, &release);
        }
    }

    QList<ReminderPopup *> popups() const { return rig.shownPopups(); }
};

}  // namespace

class MainWindowQuickEntryTest final : public QObject {
    Q_OBJECT

private slots:
    void typingShowsTheReadingAndEnterSavesATaskThatComesDue()
    {
        QuickRig quick;
        QuickEntryBox &box = quick.start();
        MainWindow &form = *quick.rig.form;

        quick.type(box, u"明天下午3点开会"_s);
        QCOMPARE(box.readingLabel->text(), u"日程 · 开会 · 2026-12-17 周四 15:00 · 单次"_s);
        QTest::keyClick(box.line, Qt::Key_Escape);
        QCOMPARE(box.line->text(), QString());
        QVERIFY(form.isVisible());

        quick.type(box, u"14:21 喝茶"_s);
        QCOMPARE(box.readingLabel->text(), u"日程 · 喝茶 · 2026-12-16 周三 14:21 · 单次"_s);
        QTest::keyClick(box.line, Qt::Key_Return);
        QCOMPARE(box.line->text(), QString());
        const std::vector<TaskRecord> stored = tockly::test::StoredRows(quick.rig.database->AllTasks());
        QCOMPARE(stored.size(), std::size_t{1});
        QCOMPARE(stored[0].dueText, std::string("2026-12-16 14:21:00"));
        QCOMPARE(form.kindList(kScheduleList).rowCount(), 1);
        QCOMPARE(UpcomingView(form)->model()->rowCount(), 1);
        QCOMPARE(UpcomingView(form)->model()->index(0, kTitleColumn).data().toString(), u"[日程]喝茶"_s);

        quick.rig.fire(quick.rig.engine->scanTimer, {{2026, 12, 16}, {14, 20, 59}});
        QVERIFY(quick.popups().isEmpty());
        quick.rig.fire(quick.rig.engine->scanTimer, {{2026, 12, 16}, {14, 21, 0}});
        QCOMPARE(quick.popups().size(), 1);
        QCOMPARE(quick.popups().front()->headingLabel->text(), u"[日程]喝茶"_s);
    }

    // A line that does not read says why; Enter saves nothing and keeps the line.
    void aRefusedLineSaysWhyAndSavesNothing()
    {
        QuickRig quick;
        QuickEntryBox &box = quick.start();
        quick.type(box, u"下午25点开会"_s);
        QVERIFY(box.readingLabel->text().contains(u"“下午25点”"_s));
        QVERIFY(!box.detailButton->isEnabled());
        QTest::keyClick(box.line, Qt::Key_Return);
        QCOMPARE(box.line->text(), u"下午25点开会"_s);
        QVERIFY(quick.rig.database->AllTasks().empty());
    }

    // The save's own refusals come as the editors' message.
    void theSavesRefusalIsShown()
    {
        QuickRig quick;
        quick.rig.addTask("日程", "开会", "1", "2026-12-20", "08:00:00");
        QuickEntryBox &box = quick.start();
        const MessageRecorder messages;
        quick.type(box, u"明天下午3点开会"_s);
        QTest::keyClick(box.line, Qt::Key_Return);
        QCOMPARE(messages.last(), u"已存在相同的任务标题"_s);
        QCOMPARE(quick.rig.database->AllTasks().size(), std::size_t{1});
    }

    // Typed words never shut the computer down unasked: "否" saves nothing.
    void aShutdownIsSavedOnlyAfterTheUsersYes()
    {
        QuickRig quick;
        QuickEntryBox &box = quick.start();
        MessageRecorder messages;
        quick.type(box, u"晚上11点关机"_s);
        QTest::keyClick(box.line, Qt::Key_Return);
        QVERIFY(messages.last().startsWith(u"关机 · 关机 · 2026-12-16 周三 23:00 · 单次"_s));
        QVERIFY(messages.last().contains(u"保存这个关机任务吗"_s));
        QVERIFY(quick.rig.database->AllTasks().empty());
        QCOMPARE(box.line->text(), u"晚上11点关机"_s);

        messages.answerYes(true);
        QTest::keyClick(box.line, Qt::Key_Return);
        QCOMPARE(quick.rig.database->AllTasks().size(), std::size_t{1});
        QCOMPARE(quick.rig.form->kindList(kShutdownList).rowCount(), 1);
        QCOMPARE(box.line->text(), QString());
    }

    // "详细…" opens the kind's editor for a new task, filled in with what was read.
    void detailOpensTheKindsEditorFilledIn()
    {
        QuickRig quick;
        QuickEntryBox &box = quick.start();
        quick.type(box, u"每周三晚上7点 健身"_s);
        TaskEditor &editor = quick.rig.editor(kScheduleList);
        QString caption;
        QString title;
        bool weekly = false;
        QTime time;
        QMetaObject::invokeMethod(
            &editor,
            [&] {
                caption = editor.windowTitle();
                title = editor.titleEdit->text();
                weekly = editor.weeklyButton->isChecked();
                time = editor.timeEdit->time();
                editor.reject();
            },
            Qt::QueuedConnection);
        box.detailButton->click();
        QCOMPARE(caption, u"新建日程任务"_s);
        QCOMPARE(title, u"健身"_s);
        QVERIFY(weekly);
        QCOMPARE(time, QTime(19, 0));
        QVERIFY(!editor.changingTask());
        QCOMPARE(box.line->text(), u"每周三晚上7点 健身"_s);  // cancelled: the line stays
    }

    // The tray's "快速添加…" shows the hidden window with the line focused.
    void theTraysQuickAddBringsTheLine()
    {
        QuickRig quick;
        QuickEntryBox &box = quick.start();
        MainWindow &form = *quick.rig.form;
        form.hide();
        QAction *item = TrayMenu(form)->findChild<QAction *>(u"quickAddItem"_s);
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(), u"快速添加…"_s);
        item->trigger();
        QVERIFY(form.isVisible());
        QTRY_VERIFY(box.line->hasFocus());
    }
};

QTEST_MAIN(MainWindowQuickEntryTest)
#include "MainWindowQuickEntryTest.moc"
