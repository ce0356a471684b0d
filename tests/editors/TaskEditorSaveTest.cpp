// "确定" of the five editors, driven through the windows against a real task
// database: creating, changing, every refusal, and the lists reloaded after.

#include <sqlite3.h>

#include <functional>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

#include "EditorHarness.h"
#include "store/RingMomentTable.h"
#include "store/TaskRow.h"
#include "support/MessageRecorder.h"
#include "support/StoredRow.h"

using namespace tockly;
using namespace tockly::test;

namespace {

// Thursday 3 November 2011.
constexpr DateTime kTenOClock{{2011, 11, 3}, {10, 0, 0}};

// Finds the repetition choice by object name, using the codes the keys test lists: 1 once, 2
// hourly, 3 daily, 4 weekly, 5 monthly, 6 yearly. An editor without that button yields null.
// Callers dereference the result, so they must pick a code the kind shows; for example, countdown
// and shutdown list only 1 and 3.
QRadioButton *repetitionButton(TaskEditor &editor, int code)
{
    return editor.findChild<QRadioButton *>(QStringLiteral("sRadioButton%1").arg(code));
}

// Only fills the two edits; nothing is checked or written until "确定" is pressed. The fields map
// one to one, so a Date of {2011, 11, 5} becomes QDate(2011, 11, 5).
void pick(TaskEditor &editor, const Date &date, const TimeOfDay &time)
{
    editor.dateEdit->setDate(QDate(date.year, date.month, date.day));
    editor.timeEdit->setTime(QTime(time.hour, time.minute, time.second));
}

// Clicking the button drives the save through its signal, the same way a user does, rather than
// calling a save method directly.
void pressOk(TaskEditor &editor)
{
    QTest::mouseClick(editor.okButton, Qt::LeftButton);
}

// Runs SQL on a second connection to the task database, as another program would.
void execute(const std::filesystem::path &database, const char *sql)
{
    // A failure here is recorded against the running test, but QCOMPARE and QVERIFY2 return only
    // from this helper, so the caller's next steps still run.
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    char *error = nullptr;
    // sqlite3_exec runs every statement in the text, each committed on its own, so the change is
    // visible to the task table's connection once this returns.
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases the buffer. A null error pointer becomes
    // an empty text.
    const QString message = QString::fromUtf8(error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(result == SQLITE_OK, qPrintable(message));
}

// A row as if saved earlier: dated 1 October 2011 07:00, solar, once, so it lies before the test
// clock's day. KindFromNumber must accept the number, because its result is dereferenced.
TaskRecord storedTask(int kindNumber, const std::string &title)
{
    TaskRecord task;
    task.kind = Describe(*KindFromNumber(kindNumber)).storedName;
    task.title = title;
    // Shutdown rows carry no memo, matching an editor that has no memo field.
    task.memo = kindNumber == kShutdown ? "" : "旧内容";
    task.date = "2011-10-01";
    task.time = "07:00:00";
    task.dueText = "2011-10-01 07:00:00";
    task.calendar = "阳历";
    task.repeat = "1";
    // The run mode is kept only for program rows; "1" is the first of the three run choices,
    // sRadioButton7.
    task.runMode = kindNumber == kProgram ? "1" : "";
    return task;
}

// Returns the id the table assigns, which the tests pass on to Expire, ReadTask, Delete and
// loadForChange.
std::int64_t insert(TaskTable &table, const TaskRecord &task)
{
    return table.Insert(tockly::TaskFromRecord(task));
}

// The reload each editor asks for after a save: the countdown list shows its
// active view, every other list runs again as it was.
ListReload expectedReload(int kindNumber)
{
    // For example, kCountdown gives {0, kCountdown}, while kAlarm gives {-1, kAlarm}, the value
    // that keeps the list's current view.
    return kindNumber == kCountdown ? ListReload{0, kCountdown} : ListReload{-1, kindNumber};
}

}  // namespace

// Each slot builds its own EditorHarness and MessageRecorder, so no database, clock or recorded
// message passes from one test to the next.
class TaskEditorSaveTest final : public QObject {
    Q_OBJECT

private slots:
    void createsATaskOfEachKind_data();
    void createsATaskOfEachKind();
    void changesAStoredTaskOfEachKind_data();
    void changesAStoredTaskOfEachKind();
    void everyRefusalShowsItsMessageAndWritesNothing();
    void aFailedInsertKeepsTheInputAndPressingAgainRetries();
    void oneTimeChecks();
    void aTaskRingingOnItsCalendarItemChangesOnlyTitleAndMemo();
};

// Every row saves a new task picked for Saturday 5 November 2011, 09:30:15. The row supplies the
// repetition code and the due text expected for that repeat.
void TaskEditorSaveTest::createsATaskOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("runMode");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("dueText");

    // Picked: Saturday 5 November 2011, 09:30:15.
    QTest::newRow("schedule once") << kSchedule << 1 << 0 << QStringLiteral("带'引号\n第二行") << QStringLiteral("2011-11-05 09:30:15");
    // The due text follows from the picked date: Saturday gives 每周六, the 5th gives 每月5日, and the
    // yearly form pads month and day, giving 11月05日.
    QTest::newRow("alarm weekly") << kAlarm << 4 << 0 << QStringLiteral("闹钟内容") << QStringLiteral("每周六 09:30:15");
    // For a program the memo column doubles as the program path, which is typed into fileEdit. Run
    // mode 3 selects sRadioButton9, 最大化. The apostrophe checks that quotes reach the stored text
    // unchanged.
    QTest::newRow("program monthly, maximised") << kProgram << 5 << 3 << QStringLiteral("/usr/bin/it's") << QStringLiteral("每月5日 09:30:15");
    // The shutdown editor has no memo, so an empty memo is expected back.
    QTest::newRow("shutdown yearly") << kShutdown << 6 << 0 << QString() << QStringLiteral("每年11月05日 09:30:15");
    QTest::newRow("countdown daily") << kCountdown << 3 << 0 << QStringLiteral("计时") << QStringLiteral("每天 09:30:15");
}

void TaskEditorSaveTest::createsATaskOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(int, runMode);
    QFETCH(QString, memo);
    QFETCH(QString, dueText);

    EditorHarness harness;
    MessageRecorder messages;
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kind);
    editor->prepareNew();
    editor->show();
    QCOMPARE(editor->windowTitle(), QString::fromUtf8(Describe(*KindFromNumber(kind)).newCaption));

    // Typed key by key, so the title goes through the line edit's own input handling rather than
    // setText.
    QTest::keyClicks(editor->titleEdit, QStringLiteral("Title it's"));
    // memoEdit is null for the shutdown editor.
    if (editor->memoEdit != nullptr)
        editor->memoEdit->setPlainText(memo);
    if (kind == kProgram) {
        editor->fileEdit->setText(memo);
        // Run modes 1 to 3 map onto sRadioButton7 to sRadioButton9.
        editor->findChild<QRadioButton *>(QStringLiteral("sRadioButton%1").arg(6 + runMode))->setChecked(true);
    }
    repetitionButton(*editor, code)->setChecked(true);
    pick(*editor, {2011, 11, 5}, {9, 30, 15});
    pressOk(*editor);

    // An empty list means no message box was raised on the way to the accepted dialog.
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!editor->isVisible());
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    const std::vector<TaskRecord> rows = tockly::test::StoredRows(harness.table->KindList(0, kind));
    QCOMPARE(rows.size(), std::size_t{1});
    const TaskRecord &row = rows.front();
    QCOMPARE(QString::fromStdString(row.title), QStringLiteral("Title it's"));
    QCOMPARE(QString::fromStdString(row.memo), memo);
    QCOMPARE(row.date, std::string("2011-11-05"));
    QCOMPARE(row.time, std::string("09:30:15"));
    QCOMPARE(QString::fromStdString(row.dueText), dueText);
    QCOMPARE(row.calendar, std::string("阳历"));
    QCOMPARE(row.repeat, std::to_string(code));
    // Non-program rows must store an empty run mode, not "0".
    QCOMPARE(row.runMode, kind == kProgram ? std::to_string(runMode) : std::string());
    // New tasks are stored with status "0", the same status a changed expired task is brought back
    // to below.
    QCOMPARE(row.status, std::string("0"));

    QCOMPARE(harness.grid.UpcomingCount(), 1);
    // The grid prefixes the title with the kind's stored name in brackets, for example "[<stored
    // name>]Title it's".
    QCOMPARE(QString::fromStdString(harness.grid.cell(kTitleColumn, 1)),
             QStringLiteral("[%1]Title it's").arg(QString::fromUtf8(Describe(*KindFromNumber(kind)).storedName)));
    // Exactly one reload is asked for; a second signal would show up as a longer vector.
    QCOMPARE(harness.reloads, std::vector<ListReload>{expectedReload(kind)});
}

void TaskEditorSaveTest::changesAStoredTaskOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    // One row per kind in kTaskKinds, named by its page caption.
    for (const KindDescriptor &kind : kTaskKinds)
        QTest::newRow(kind.pageCaption.data()) << KindNumber(kind.kind);
}

// An expired lunar weekly task is opened, retitled and saved: it becomes
// active with every editable column rewritten.
void TaskEditorSaveTest::changesAStoredTaskOfEachKind()
{
    QFETCH(int, kind);
    EditorHarness harness;
    MessageRecorder messages;
    // The task starts lunar, weekly and expired, so the test can check that each of these states
    // is loaded into the form and then written back.
    TaskRecord stored = storedTask(kind, "旧标题");
    stored.calendar = "农历";
    stored.repeat = "4";
    // Program run mode "2" must load as minimisedButton checked.
    stored.runMode = kind == kProgram ? "2" : "";
    stored.id = insert(*harness.table, stored);
    harness.table->Expire(stored.id);
    // Another task of the kind already has the new title; changing may reuse it.
    insert(*harness.table, storedTask(kind, "新标题"));

    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kind);
    // ReadTask's result is dereferenced, so the id must still exist. loadForChange switches the
    // editor into change mode for that id.
    editor->loadForChange(*harness.table->ReadTask(stored.id));
    editor->show();
    QCOMPARE(editor->windowTitle(), QString::fromUtf8(Describe(*KindFromNumber(kind)).changeCaption));
    QCOMPARE(editor->changingTask(), std::optional<std::int64_t>(stored.id));
    QVERIFY(editor->lunarBox->isChecked());
    QVERIFY(editor->weeklyButton->isChecked());
    QCOMPARE(editor->dateEdit->date(), QDate(2011, 10, 1));
    QCOMPARE(editor->timeEdit->time(), QTime(7, 0, 0));
    if (kind == kProgram) {
        QVERIFY(editor->minimisedButton->isChecked());
        // For a program the stored memo is shown as the file path.
        QCOMPARE(editor->fileEdit->text(), QStringLiteral("旧内容"));
    }

    // This title already belongs to another task of the kind; a change is still accepted, unlike a
    // new task, which is refused for an existing title.
    editor->titleEdit->setText(QStringLiteral("新标题"));
    if (editor->memoEdit != nullptr)
        editor->memoEdit->setPlainText(QStringLiteral("新内容"));
    pressOk(*editor);

    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    const TaskRecord row = *tockly::test::StoredRow(harness.table->ReadTask(stored.id));
    QCOMPARE(row.title, std::string("新标题"));
    // Shutdown keeps an empty memo. A program keeps "旧内容" because its memo comes from fileEdit,
    // which was left untouched.
    QCOMPARE(row.memo, std::string(kind == kShutdown ? "" : kind == kProgram ? "旧内容" : "新内容"));
    QCOMPARE(row.calendar, std::string("农历"));
    QCOMPARE(row.repeat, std::string("4"));
    // The weekly text is rebuilt from the loaded date: 1 October 2011 is a Saturday, so the rule
    // reads 每周六 07:00:00.
    QCOMPARE(row.dueText, std::string("每周六 07:00:00"));
    QCOMPARE(row.runMode, std::string(kind == kProgram ? "2" : ""));
    // Saving sets the expired task back to "0", which is why both tasks count as upcoming below.
    QCOMPARE(row.status, std::string("0"));
    QCOMPARE(harness.grid.UpcomingCount(), 2);
    QCOMPARE(harness.reloads, std::vector<ListReload>{expectedReload(kind)});
}

// Each refusal of the save, once: its message, the dialog still open, nothing
// written, no list reloaded.
void TaskEditorSaveTest::everyRefusalShowsItsMessageAndWritesNothing()
{
    // arrange runs after the default setup (a new alarm "起床" at 10:00:01) and before the window is
    // shown, so each case changes only the one thing that triggers its refusal.
    struct Case {
        const char *name;
        std::function<void(EditorHarness &, TaskEditor &)> arrange;
        const char *message;
    };
    const Case cases[] = {
        {"database not connected", [](EditorHarness &harness, TaskEditor &) { harness.databaseOpen = false; },
         "数据库连接失败!"},
        {"empty title", [](EditorHarness &, TaskEditor &editor) { editor.titleEdit->clear(); }, "任务名称不能为空"},
        {"one-time task dated yesterday",
         [](EditorHarness &, TaskEditor &editor) { pick(editor, {2011, 11, 2}, {23, 0, 0}); },
         "单次循环的闹钟日期必须大于现在日期"},
        {"one-time task today a second ago",
         [](EditorHarness &, TaskEditor &editor) { pick(editor, {2011, 11, 3}, {9, 59, 59}); },
         "单次循环的闹钟时间必须大于现在时间"},
        {"lunar task on a day without a lunar date",
         [](EditorHarness &harness, TaskEditor &editor) {
             // The clock moves after the pick; the refusal comes from converting today's date to
             // the lunar calendar, not from the picked date.
             harness.clock.set({{2051, 1, 1}, {10, 0, 0}});
             editor.lunarBox->setChecked(true);
         },
         "无法换算今天的农历日期"},
        {"title of an expired task of the kind",
         [](EditorHarness &harness, TaskEditor &) {
             // The existing task is expired, yet its title still blocks a new task of the same
             // kind.
             harness.table->Expire(insert(*harness.table, storedTask(kAlarm, "起床")));
         },
         "已存在相同的任务标题"},
        {"insert refused by the database",
         [](EditorHarness &harness, TaskEditor &) {
             // The trigger aborts every insert into Task, so the table's Insert fails after all of
             // the editor's own checks have passed.
             execute(TaskTable::DatabaseFile(harness.folder.path()),
                     "CREATE TRIGGER refuse BEFORE INSERT ON Task BEGIN SELECT RAISE(ABORT, 'refused'); END;");
         },
         "新建任务失败请重试"},
        {"changed task deleted meanwhile",
         [](EditorHarness &harness, TaskEditor &editor) {
             // Switching the editor to change mode and then deleting the row makes the update find
             // nothing to change.
             const std::int64_t id = insert(*harness.table, storedTask(kAlarm, "旧标题"));
             editor.loadForChange(*harness.table->ReadTask(id));
             pick(editor, {2011, 11, 3}, {10, 0, 1});
             harness.table->Delete(id);
         },
         "修改任务失败请重试"},
    };

    // Each case gets a fresh folder, clock, recorder and editor, so one case's trigger or expired
    // row cannot reach the others.
    for (const Case &testCase : cases) {
        EditorHarness harness;
        harness.clock.set(kTenOClock);
        MessageRecorder messages;
        std::unique_ptr<TaskEditor> editor = harness.makeEditor(kAlarm);
        editor->prepareNew();
        editor->titleEdit->setText(QStringLiteral("起床"));
        // One second after the clock, so the base setup passes the one-time checks and only the
        // arranged change causes a refusal.
        pick(*editor, {2011, 11, 3}, {10, 0, 1});
        testCase.arrange(harness, *editor);
        editor->show();
        // The window must be active for hasFocus on the title field to report true in the
        // empty-title case.
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        // The snapshot lets the test prove that nothing was written, including by the change
        // cases.
        const std::vector<TaskRecord> before = tockly::test::StoredRows(harness.table->AllTasks());

        pressOk(*editor);

        // Exactly one message is expected, and it must be this case's message; the failure text
        // lists everything that was recorded.
        QVERIFY2(messages.texts() == QStringList{QString::fromUtf8(testCase.message)},
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(testCase.name), messages.texts().join(u'|'))));
        QVERIFY2(editor->isVisible(), testCase.name);
        QVERIFY2(tockly::test::StoredRows(harness.table->AllTasks()) == before, testCase.name);
        QVERIFY2(harness.reloads.empty(), testCase.name);
        // Only the empty-title refusal also moves focus back to the title field.
        if (std::string_view(testCase.message) == "任务名称不能为空")
            QVERIFY2(editor->titleEdit->hasFocus(), testCase.name);
    }
}

void TaskEditorSaveTest::aFailedInsertKeepsTheInputAndPressingAgainRetries()
{
    EditorHarness harness;
    MessageRecorder messages;
    const std::filesystem::path database = TaskTable::DatabaseFile(harness.folder.path());
    // The trigger exists before the editor is built, so the first press fails on the insert
    // itself.
    execute(database, "CREATE TRIGGER refuse BEFORE INSERT ON Task BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kSchedule);
    editor->prepareNew();
    editor->show();
    editor->titleEdit->setText(QStringLiteral("开会"));
    editor->memoEdit->setPlainText(QStringLiteral("三楼"));
    pick(*editor, {2011, 11, 4}, {9, 0, 0});
    pressOk(*editor);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("新建任务失败请重试")});
    QCOMPARE(editor->titleEdit->text(), QStringLiteral("开会"));
    QCOMPARE(editor->memoEdit->toPlainText(), QStringLiteral("三楼"));
    QCOMPARE(editor->dateEdit->date(), QDate(2011, 11, 4));

    // After the trigger is dropped, the same unchanged input must save; the message count staying
    // at 1 shows that the retry raised no new box.
    execute(database, "DROP TRIGGER refuse;");
    pressOk(*editor);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(!editor->isVisible());
    QCOMPARE(harness.table->KindList(0, kSchedule).at(0).memo, std::string("三楼"));
}

// The one-time checks as the windows apply them: the picked date and time of
// day against the clock (every editor compares the whole moment), and lunar
// tasks against today's lunar date text.
void TaskEditorSaveTest::oneTimeChecks()
{
    struct Case {
        const char *name;
        int kind;
        DateTime now;
        DateTime picked;
        int code;
        bool lunar;
        const char *message;  // empty: saved
    };
    // These two texts separate a refusal by date from one by time of day.
    constexpr const char *kDate = "单次循环的闹钟日期必须大于现在日期";
    constexpr const char *kTime = "单次循环的闹钟时间必须大于现在时间";
    // An empty message means the task is saved. Equal to the clock passes, and repeat codes 2 and
    // 3 skip the check even when dated yesterday. For lunar cases the picked date is read as lunar
    // date text and compared with today's lunar date; the date message covers an earlier date, the
    // time message a later-recurring one at an earlier time.
    const Case cases[] = {
        {"alarm at the current second", kAlarm, kTenOClock, kTenOClock, 1, false, ""},
        {"alarm tomorrow earlier in the day", kAlarm, kTenOClock, {{2011, 11, 4}, {8, 0, 0}}, 1, false, ""},
        {"schedule tomorrow earlier in the day", kSchedule, kTenOClock, {{2011, 11, 4}, {8, 0, 0}}, 1, false, ""},
        {"schedule today earlier in the day", kSchedule, kTenOClock, {{2011, 11, 3}, {9, 59, 59}}, 1, false, kTime},
        {"schedule tomorrow later in the day", kSchedule, kTenOClock, {{2011, 11, 4}, {10, 0, 0}}, 1, false, ""},
        {"countdown tomorrow earlier in the day", kCountdown, kTenOClock, {{2011, 11, 4}, {8, 0, 0}}, 1, false, ""},
        {"program tomorrow earlier in the day", kProgram, kTenOClock, {{2011, 11, 4}, {8, 0, 0}}, 1, false, ""},
        {"shutdown tomorrow earlier in the day", kShutdown, kTenOClock, {{2011, 11, 4}, {8, 0, 0}}, 1, false, ""},
        {"schedule daily dated yesterday", kSchedule, kTenOClock, {{2011, 11, 2}, {8, 0, 0}}, 3, false, ""},
        {"alarm hourly dated yesterday", kAlarm, kTenOClock, {{2011, 11, 2}, {8, 0, 0}}, 2, false, ""},
        {"shutdown once dated yesterday", kShutdown, kTenOClock, {{2011, 11, 2}, {23, 0, 0}}, 1, false, kDate},
        // 21 April 2012 is the first day of the fourth lunar month: "2012-04-01".
        {"lunar on today's lunar date", kAlarm, {{2012, 4, 21}, {10, 0, 0}}, {{2012, 4, 1}, {12, 0, 0}}, 1, true, ""},
        {"lunar before today's lunar date", kAlarm, {{2012, 4, 21}, {10, 0, 0}}, {{2012, 3, 30}, {12, 0, 0}}, 1, true, kDate},
        // Today's "2012-04-01" comes again on 21 May, the leap fourth month's first day; "2012-04-21" does not.
        {"lunar on today's lunar date, earlier", kCountdown, {{2012, 4, 21}, {10, 0, 0}}, {{2012, 4, 1}, {9, 0, 0}}, 1, true, ""},
        {"lunar on the leap month's 21st, earlier", kCountdown, {{2012, 6, 10}, {10, 0, 0}}, {{2012, 4, 21}, {9, 0, 0}}, 1, true, kTime},
        // 1 January 2013 is lunar "2013-11-20".
        {"lunar new year's day on the 20th", kProgram, {{2013, 1, 1}, {10, 0, 0}}, {{2013, 11, 20}, {11, 0, 0}}, 1, true, ""},
        // Lunar 2013-11-19 was yesterday and comes again on 21 December.
        {"lunar new year's day on the 19th", kProgram, {{2013, 1, 1}, {10, 0, 0}}, {{2013, 11, 19}, {11, 0, 0}}, 1, true, ""},
        // 10 January 2027 is lunar "2027-12-03"; the first month's 15th is 20 February.
        {"lunar first month in January", kAlarm, {{2027, 1, 10}, {10, 0, 0}}, {{2027, 1, 15}, {9, 0, 0}}, 1, true, ""},
    };

    // Each case sets its own clock before the editor is built, so prepareNew sees that case's
    // "now".
    for (const Case &testCase : cases) {
        EditorHarness harness;
        harness.clock.set(testCase.now);
        MessageRecorder messages;
        std::unique_ptr<TaskEditor> editor = harness.makeEditor(testCase.kind);
        editor->prepareNew();
        editor->show();
        editor->titleEdit->setText(QString::fromUtf8(testCase.name));
        // Set explicitly every time, because a case may expect either calendar to be stored.
        editor->lunarBox->setChecked(testCase.lunar);
        repetitionButton(*editor, testCase.code)->setChecked(true);
        pick(*editor, testCase.picked.date, testCase.picked.time);
        pressOk(*editor);

        // An empty message means the test expects no message and exactly one stored row.
        const QStringList expected = *testCase.message ? QStringList{QString::fromUtf8(testCase.message)} : QStringList{};
        QVERIFY2(messages.texts() == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(testCase.name), messages.texts().join(u'|'))));
        const std::vector<TaskRecord> rows = tockly::test::StoredRows(harness.table->KindList(0, testCase.kind));
        QVERIFY2(rows.size() == (*testCase.message ? 0U : 1U), testCase.name);
        if (!rows.empty()) {
            // Lunar tasks still store the picked date exactly as picked; only the calendar column
            // records 农历.
            QVERIFY2(rows.front().date == FormatDate(testCase.picked.date), testCase.name);
            QVERIFY2(rows.front().calendar == (testCase.lunar ? "农历" : "阳历"), testCase.name);
        }
    }
}

// Another program's item rings by its own rule: the editor shows that rule
// in words instead of the repeat choices and no lunar choice; "确定" keeps the
// rule and changes title and memo (a moved moment moves the item, tested
// with the main window). A new task afterwards has the choices back.
void TaskEditorSaveTest::aTaskRingingOnItsCalendarItemChangesOnlyTitleAndMemo()
{
    EditorHarness harness;
    MessageRecorder messages;
    TaskRecord stored = storedTask(kSchedule, "站会");
    // Repeat code "3" with a rule text instead of a normal due text; the save must keep both as
    // they are.
    stored.repeat = "3";
    stored.dueText = "每周一、三、五，共5次";
    stored.id = insert(*harness.table, stored);
    // Registers the task as ringing on an item with this rule, through a RingMomentTable built on
    // the same table.
    RingMomentTable(*harness.table).markRinging(stored.id, stored.dueText);

    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kSchedule);
    editor->loadForChange(*harness.table->ReadTask(stored.id));
    editor->show();
    // In this mode the rule text replaces the repeat choices; the date and time stay editable but
    // the lunar choice does not.
    QVERIFY(editor->itemRuleLabel->isVisible());
    QCOMPARE(editor->itemRuleLabel->text(), QStringLiteral("每周一、三、五，共5次"));
    QVERIFY(!editor->dailyButton->isVisible());
    QVERIFY(editor->dateEdit->isEnabled());
    QVERIFY(editor->timeEdit->isEnabled());
    QVERIFY(!editor->lunarBox->isEnabled());
    editor->titleEdit->setText(QStringLiteral("站会（改）"));
    editor->memoEdit->setPlainText(QStringLiteral("带电脑"));
    pressOk(*editor);

    QCOMPARE(messages.texts(), QStringList());
    const TaskRecord row = *tockly::test::StoredRow(harness.table->ReadTask(stored.id));
    QCOMPARE(row.title, std::string("站会（改）"));
    QCOMPARE(row.memo, std::string("带电脑"));
    // The rule, repeat, date and time come back unchanged; only the title and memo were written.
    QCOMPARE(row.dueText, stored.dueText);
    QCOMPARE(row.repeat, stored.repeat);
    QCOMPARE(row.date, stored.date);
    QCOMPARE(row.time, stored.time);

    // The same editor object is reused. isVisibleTo is used because the accepted dialog is no
    // longer shown, so isVisible would be false for every child.
    editor->prepareNew();
    QVERIFY(!editor->itemRuleLabel->isVisibleTo(editor.get()));
    QVERIFY(editor->dailyButton->isVisibleTo(editor.get()));
    QVERIFY(editor->lunarBox->isEnabled());
}

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(TaskEditorSaveTest)
#include "TaskEditorSaveTest.moc"
