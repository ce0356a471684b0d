// The five editors as windows: what each shows, what the openers set and
// keep, and the sound row with its settings write.

#include <map>

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTranslator>
#include <QtTest>

#include "EditorHarness.h"
#include "store/TaskRow.h"
#include "config/SettingKey.h"
#include "support/MessageRecorder.h"

using namespace tockly;
using namespace tockly::test;

namespace {

// Collects the captions of the repetition buttons sRadioButton1 to sRadioButton6 that are visible
// to the editor, in code order and joined by one space. With all six visible the result is the
// full list set up in the data slot. With codes 1 and 3 only, it is "单次 每天". Every editor must own
// all six buttons, hidden ones included, because each lookup is dereferenced without a check.
QString visibleRepetitions(const TaskEditor &editor)
{
    QStringList texts;
    for (int code = 1; code <= 6; ++code) {
        const auto *button = editor.findChild<QRadioButton *>(QStringLiteral("sRadioButton%1").arg(code));
        // isVisibleTo asks about visibility relative to the editor itself, so a button hidden for
        // this kind counts as hidden even while the editor is shown.
        if (button->isVisibleTo(&editor))
            texts << button->text();
    }
    return texts.join(u' ');
}

// A row in stored text form, as loadForChange receives it. The date and time are not zero-padded
// and the date is a leap day, which loadForChangeFillsEveryField expects as QDate(2012, 2, 29) and
// QTime(6, 5, 9). Repeat code "5" selects monthlyButton, and "农历" checks the lunar box.
TaskRecord alarmRow()
{
    TaskRecord task;
    task.id = 42;
    task.kind = "闹钟";
    task.title = "起床";
    // The program editor shows this memo as its path (see
    // loadForChangeKeepsChoicesForUnknownCodes), so the two lines also test that text passing
    // through.
    task.memo = "第一行\n第二行";
    task.date = "2012-2-29";
    task.time = "6:05:09";
    task.calendar = "农历";
    task.repeat = "5";
    return task;
}

// Picks a file in the editor's file dialog as a user would.
void chooseFile(TaskEditor &editor, QPushButton *opener, const QString &file)
{
    // The click has to return with the dialog already visible, so the editor opens it without a
    // blocking exec.
    QTest::mouseClick(opener, Qt::LeftButton);
    QVERIFY(editor.fileDialog()->isVisible());
    editor.fileDialog()->selectFile(file);
    // The cast calls accept through QDialog's public slot; it still dispatches to the file
    // dialog's own accept, which reports the selected file to the editor.
    static_cast<QDialog *>(editor.fileDialog())->accept();
    QVERIFY(!editor.fileDialog()->isVisible());
}

}  // namespace

// QtTest runs each private slot as one test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TaskEditorTest final : public QObject {
    Q_OBJECT

private slots:
    void showsTheControlsOfItsKind_data();
    void showsTheControlsOfItsKind();
    void prepareNewClearsAndKeepsWhatItShould();
    void loadForChangeFillsEveryField();
    void theProgramChoiceListsWhatMayRun();
    void loadForChangeRefusesFieldsThatDoNotConvert_data();
    void loadForChangeRefusesFieldsThatDoNotConvert();
    void loadForChangeKeepsChoicesForUnknownCodes();
    void showingFillsTheSoundFromTheSetting();
    void choosingASoundWritesTheSetting_data();
    void choosingASoundWritesTheSetting();
    void choosingAProgramFillsThePath();
    void previewPlaysAnExistingSound();
    void cancelStopsTheReminderSoundAndWritesNothing_data();
    void cancelStopsTheReminderSoundAndWritesNothing();
};

void TaskEditorTest::showsTheControlsOfItsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("repetitions");
    QTest::addColumn<QStringList>("filters");

    // The six repetition captions in code order 1 to 6, matching what visibleRepetitions returns
    // for an editor that shows them all.
    const QString all = QStringLiteral("单次 每小时 每天 每周 每月 每年");
    const QStringList wav{QStringLiteral("声音文件 (*.wav *.mp3 *.ogg)"), QStringLiteral("所有文件 (*)")};
    QTest::newRow("alarm") << kAlarm << "ClockForm" << "闹钟设置" << 286 << all << wav;
    QTest::newRow("schedule") << kSchedule << "TodaysetForm" << "今日日程设置" << 286 << all << wav;
    QTest::newRow("countdown") << kCountdown << "TimeForm" << "倒计时设置" << 286 << QStringLiteral("单次 每天") << wav;
    QTest::newRow("program") << kProgram << "ExeForm" << "执行程序设置" << 286 << all
                             << QStringList{QStringLiteral("程序 (*)"), QStringLiteral("所有文件 (*)")};
    // The shutdown editor has no file row, so its expected filter list is empty and the filter
    // check below is skipped for it.
    QTest::newRow("shutdown") << kShutdown << "OffForm" << "定时关机设置" << 177 << all << QStringList{};
}

void TaskEditorTest::showsTheControlsOfItsKind()
{
    QFETCH(int, kind);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(int, height);
    QFETCH(QString, repetitions);
    QFETCH(QStringList, filters);

    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kind);
    editor->show();
    QCOMPARE(editor->objectName(), objectName);
    QCOMPARE(editor->windowTitle(), caption);
    // Width is 426 for every kind and only the height differs; equal minimum and maximum sizes
    // mean the window cannot be resized.
    QCOMPARE(editor->size(), QSize(426, height));
    QCOMPARE(editor->minimumSize(), editor->maximumSize());
    QVERIFY(editor->isModal());
    QVERIFY(!(editor->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(visibleRepetitions(*editor), repetitions);
    // A freshly made editor starts on the single-run choice and is not editing any stored task.
    QVERIFY(editor->onceButton->isChecked());
    QVERIFY(!editor->changingTask());
    QCOMPARE(editor->timeEdit->displayFormat(), QStringLiteral("HH:mm:ss"));
    QCOMPARE(editor->okButton->text(), QStringLiteral("确定"));
    QCOMPARE(editor->cancelButton->text(), QStringLiteral("取消"));

    // Absent controls are null pointers: only alarm, schedule and countdown have a memo and a
    // sound button, only program has the run-mode buttons, and only shutdown lacks fileEdit. The
    // checks below therefore test for null before touching them.
    const bool hasSound = kind != kProgram && kind != kShutdown;
    QCOMPARE(editor->memoEdit != nullptr, hasSound);
    QCOMPARE(editor->chooseSoundButton != nullptr, hasSound);
    QCOMPARE(editor->normalWindowButton != nullptr, kind == kProgram);
    QCOMPARE(editor->fileEdit != nullptr, kind != kShutdown);
    if (editor->fileEdit != nullptr) {
        // The path row is disabled and read-only, so its text changes only through the file button
        // and its dialog.
        QVERIFY(!editor->fileEdit->isEnabled());
        QVERIFY(editor->fileEdit->isReadOnly());
        // One button serves two purposes: preview ("试听") in the sound editors and program choice
        // ("选择程序") in the program editor.
        QCOMPARE(editor->fileButton->text(), hasSound ? QStringLiteral("试听") : QStringLiteral("选择程序"));
        QCOMPARE(editor->fileDialog()->nameFilters(), filters);
    }
    if (kind == kProgram)
        QVERIFY(editor->normalWindowButton->isChecked());
    // Every control lies inside the fixed client area.
    for (const QWidget *child : editor->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(editor.get()) && !child->isWindow())
            QVERIFY2(editor->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
}

// The opener for a new task resets title, memo, repetition, date and time and
// forgets the task changed last; the lunar box and the run mode keep what the
// last use left.
void TaskEditorTest::prepareNewClearsAndKeepsWhatItShould()
{
    // The clock gives prepareNew its date and time: 2011-11-03 08:05:09 becomes the date and time
    // expected after the reset.
    EditorHarness harness;
    harness.clock.set({{2011, 11, 3}, {8, 5, 9}});
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kProgram);
    editor->titleEdit->setText(QStringLiteral("旧"));
    editor->fileEdit->setText(QStringLiteral("/bin/old"));
    editor->yearlyButton->setChecked(true);
    editor->maximisedButton->setChecked(true);
    editor->lunarBox->setChecked(true);
    TaskRecord changed = alarmRow();
    changed.kind = "程序";
    changed.calendar = "阳历";
    // An empty run mode leaves the run-mode choice untouched, so maximisedButton, set above,
    // survives the load.
    changed.runMode = "";
    editor->loadForChange(TaskFromRecord(changed));
    // Rechecked because the "阳历" row unchecked the box; prepareNew must then keep it checked.
    editor->lunarBox->setChecked(true);
    QCOMPARE(editor->changingTask(), std::optional<std::int64_t>(42));

    editor->prepareNew();
    QCOMPARE(editor->windowTitle(), QStringLiteral("新建执行程序"));
    QVERIFY(editor->titleEdit->text().isEmpty());
    QVERIFY(editor->fileEdit->text().isEmpty());
    QVERIFY(editor->onceButton->isChecked());
    QCOMPARE(editor->dateEdit->date(), QDate(2011, 11, 3));
    QCOMPARE(editor->timeEdit->time(), QTime(8, 5, 9));
    QVERIFY(editor->lunarBox->isChecked());
    QVERIFY(editor->maximisedButton->isChecked());
    QVERIFY(!editor->changingTask());

    // A second editor from the same harness, used to check that the memo is cleared as well, since
    // the program editor has no memo.
    std::unique_ptr<TaskEditor> alarm = harness.makeEditor(kAlarm);
    alarm->memoEdit->setPlainText(QStringLiteral("旧内容"));
    alarm->prepareNew();
    QVERIFY(alarm->memoEdit->toPlainText().isEmpty());
}

void TaskEditorTest::loadForChangeFillsEveryField()
{
    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kAlarm);
    editor->loadForChange(TaskFromRecord(alarmRow()));
    QCOMPARE(editor->windowTitle(), QStringLiteral("修改闹钟任务"));
    QCOMPARE(editor->changingTask(), std::optional<std::int64_t>(42));
    QCOMPARE(editor->titleEdit->text(), QStringLiteral("起床"));
    QCOMPARE(editor->memoEdit->toPlainText(), QStringLiteral("第一行\n第二行"));
    QVERIFY(editor->lunarBox->isChecked());
    QVERIFY(editor->monthlyButton->isChecked());
    QCOMPARE(editor->dateEdit->date(), QDate(2012, 2, 29));
    QCOMPARE(editor->timeEdit->time(), QTime(6, 5, 9));

    // Unlike prepareNew, loading follows each row: a solar-calendar row clears the box that the
    // earlier lunar row checked.
    TaskRecord gregorian = alarmRow();
    gregorian.calendar = "阳历";
    editor->loadForChange(TaskFromRecord(gregorian));
    QVERIFY(!editor->lunarBox->isChecked());
}

void TaskEditorTest::loadForChangeRefusesFieldsThatDoNotConvert_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    // Column names are stored names, mapped to TaskRecord members at the columns map below.
    // "2013-2-29" fails because 2013 is not a leap year, and "6:05" has no seconds.
    QTest::newRow("repetition not a number") << kAlarm << "xhtype" << "每天";
    QTest::newRow("empty repetition") << kAlarm << "xhtype" << "";
    // The scan refuses this code too: one reader for every stored integer.
    QTest::newRow("repetition with a blank") << kAlarm << "xhtype" << " 2";
    QTest::newRow("run mode not a number") << kProgram << "Exetype" << "2x";
    QTest::newRow("impossible date") << kSchedule << "taskdate" << "2013-2-29";
    QTest::newRow("not a time") << kCountdown << "tasktemptime" << "6:05";
}

// A field that does not convert throws before any control changes, so the
// editor is left as it was and is not shown.
void TaskEditorTest::loadForChangeRefusesFieldsThatDoNotConvert()
{
    QFETCH(int, kind);
    QFETCH(QString, column);
    QFETCH(QString, value);
    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kind);
    // Starting from prepareNew sets the new-task caption, so a failed load can be shown to have
    // left the caption alone.
    editor->prepareNew();
    TaskRecord task = alarmRow();
    // The row carries this editor's own stored kind name and a valid run mode "1", so only the
    // column under test fails to convert.
    task.kind = Describe(*KindFromNumber(kind)).storedName;
    task.runMode = "1";
    // The map points a column name at a member of TaskRecord; at() throws std::out_of_range for
    // any other name, so every data row must use one of these four.
    const std::map<QString, std::string TaskRecord::*> columns{{QStringLiteral("xhtype"), &TaskRecord::repeat},
                                                               {QStringLiteral("Exetype"), &TaskRecord::runMode},
                                                               {QStringLiteral("taskdate"), &TaskRecord::date},
                                                               {QStringLiteral("tasktemptime"), &TaskRecord::time}};
    task.*columns.at(column) = value.toStdString();

    // Fails unless loadForChange throws a ConversionError in particular.
    QVERIFY_THROWS_EXCEPTION(ConversionError, editor->loadForChange(TaskFromRecord(task)));
    QCOMPARE(editor->windowTitle(), QString::fromUtf8(Describe(*KindFromNumber(kind)).newCaption));
    QVERIFY(editor->titleEdit->text().isEmpty());
    QVERIFY(!editor->changingTask());
    // alarmRow is a lunar row, so the box staying unchecked shows the calendar field was never
    // applied.
    QVERIFY(!editor->lunarBox->isChecked());
}

// A stored repetition code outside 1..6 (or a program row without a run mode)
// leaves that choice as it was.
void TaskEditorTest::loadForChangeKeepsChoicesForUnknownCodes()
{
    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kProgram);
    editor->dailyButton->setChecked(true);
    editor->minimisedButton->setChecked(true);
    TaskRecord task = alarmRow();
    task.kind = "程序";
    // Code "7" lies outside 1 to 6, so the daily choice made above must stay.
    task.repeat = "7";
    task.runMode = "";
    editor->loadForChange(TaskFromRecord(task));
    QVERIFY(editor->dailyButton->isChecked());
    QVERIFY(editor->minimisedButton->isChecked());
    QCOMPARE(editor->fileEdit->text(), QStringLiteral("第一行\n第二行"));

    // Known codes do apply: "2" selects hourlyButton and run mode "3" selects maximisedButton.
    task.repeat = "2";
    task.runMode = "3";
    editor->loadForChange(TaskFromRecord(task));
    QVERIFY(editor->hourlyButton->isChecked());
    QVERIFY(editor->maximisedButton->isChecked());
}

void TaskEditorTest::showingFillsTheSoundFromTheSetting()
{
    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kCountdown);
    editor->show();
    // With no ClockMusic setting written, the sound comes from the Music folder inside the program
    // folder.
    const QString shipped = QString::fromStdString((harness.folder.path() / "Music" / "defult.wav").string());
    QCOMPARE(editor->soundFile(), shipped);
    // The narrow row shows the file's name, its tip the whole path.
    QCOMPARE(editor->fileEdit->text(), QStringLiteral("defult.wav"));
    QCOMPARE(editor->fileEdit->toolTip(), shipped);
    editor->hide();

    // Written while hidden; the next show reads the setting again, so the new path appears without
    // any other call.
    harness.config.write(keys::ClockMusic, "/sounds/铃声.wav");
    editor->show();
    QCOMPARE(editor->soundFile(), QStringLiteral("/sounds/铃声.wav"));
    QCOMPARE(editor->fileEdit->text(), QStringLiteral("铃声.wav"));
    // Showing only reads: the reminder sound held by the harness keeps its starting value.
    QCOMPARE(harness.reminderSound, std::string("start.wav"));
}

void TaskEditorTest::choosingASoundWritesTheSetting_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("intoMemory");
    QTest::newRow("alarm") << kAlarm << true;
    QTest::newRow("countdown") << kCountdown << true;
    // The schedule editor writes the setting only, so its change takes effect at the next start
    // and the reminder sound in memory keeps "start.wav".
    QTest::newRow("schedule: at the next start") << kSchedule << false;
}

void TaskEditorTest::choosingASoundWritesTheSetting()
{
    QFETCH(int, kind);
    QFETCH(bool, intoMemory);
    EditorHarness harness;
    // The file must exist for the dialog to select it; its content only marks it as a file.
    harness.folder.writeFile("Music/叮咚.wav", "RIFF");
    const QString sound = QString::fromStdString((harness.folder.path() / "Music" / "叮咚.wav").string());
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kind);
    editor->prepareNew();
    editor->show();

    chooseFile(*editor, editor->chooseSoundButton, sound);
    QCOMPARE(editor->soundFile(), sound);
    QCOMPARE(editor->fileEdit->text(), QStringLiteral("叮咚.wav"));
    // The setting stores the full path while the row shows only the file name.
    QCOMPARE(QString::fromStdString(harness.config.read(keys::ClockMusic)), sound);
    QCOMPARE(QString::fromStdString(harness.reminderSound), intoMemory ? sound : QStringLiteral("start.wav"));
    QVERIFY(editor->isVisible());
}

void TaskEditorTest::choosingAProgramFillsThePath()
{
    EditorHarness harness;
    harness.folder.writeFile("工具.sh", "#!/bin/sh\n");
    // Mode 0755 makes the script executable, as a program choice needs.
    std::filesystem::permissions(harness.folder / "工具.sh", std::filesystem::perms(0755));
    const QString program = QString::fromStdString((harness.folder.path() / "工具.sh").string());
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kProgram);
    editor->prepareNew();
    editor->show();
    chooseFile(*editor, editor->fileButton, program);
    // Unlike the sound row, the program row shows the whole path.
    QCOMPARE(editor->fileEdit->text(), program);
    // Choosing a program leaves the sound setting unwritten.
    QVERIFY(harness.config.read(keys::ClockMusic).empty());
}

// The file dialog speaks Chinese; "程序" lists what the user may run and the
// folders, "所有文件" every file.
void TaskEditorTest::theProgramChoiceListsWhatMayRun()
{
    QTranslator chinese;
    // Loads Qt's own Chinese catalogue so the dialog's built-in texts, such as the Open button,
    // come out in Chinese. The translator is removed at the end so later tests do not see it.
    QVERIFY(chinese.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&chinese);
    EditorHarness harness;
    harness.folder.writeFile("programs/run.sh", "#!/bin/sh\n");
    std::filesystem::permissions(harness.folder / "programs/run.sh", std::filesystem::perms(0755));
    harness.folder.writeFile("programs/notes.txt", "notes");
    // more.sh lies inside tools, so only the folder name tools may appear in the listing.
    harness.folder.writeFile("programs/tools/more.sh", "#!/bin/sh\n");
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kProgram);
    editor->show();
    QTest::mouseClick(editor->fileButton, Qt::LeftButton);
    QFileDialog *dialog = editor->fileDialog();
    dialog->setDirectory(QString::fromStdString((harness.folder / "programs").string()));
    auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    QVERIFY(list != nullptr);
    const auto listed = [list] {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            names.append(list->model()->index(row, 0, list->rootIndex()).data().toString());
        names.sort();
        return names;
    };
    // QTRY_COMPARE retries while events run, because the dialog's file model fills in after the
    // directory is set.
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("run.sh"), QStringLiteral("tools")}));
    dialog->selectNameFilter(QStringLiteral("所有文件 (*)"));
    // selectNameFilter changes the filter from code, and the signal is raised by hand as a user's
    // pick would raise it.
    emit dialog->filterSelected(QStringLiteral("所有文件 (*)"));
    // Under the all-files filter the non-executable notes.txt appears as well.
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("notes.txt"), QStringLiteral("run.sh"), QStringLiteral("tools")}));
    const auto *open = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open);
    QCOMPARE(open->text(), QStringLiteral("打开(&O)"));
    dialog->reject();
    QCoreApplication::removeTranslator(&chinese);
}

// "试听" plays the file of the sound row through reminderPlayer, except in the
// schedule editor which has a player of its own; a missing file plays nothing.
void TaskEditorTest::previewPlaysAnExistingSound()
{
    EditorHarness harness;
    harness.folder.writeFile("Music/defult.wav", "RIFF");
    const QString shipped = QString::fromStdString((harness.folder.path() / "Music" / "defult.wav").string());

    std::unique_ptr<TaskEditor> alarm = harness.makeEditor(kAlarm);
    alarm->show();
    QTest::mouseClick(alarm->fileButton, Qt::LeftButton);
    QCOMPARE(harness.reminderPlayer.lastFile(), shipped);
    // lastFile() must read empty after this close; otherwise the schedule check below could not
    // tell whether its click played anything.
    harness.reminderPlayer.close();

    std::unique_ptr<TaskEditor> schedule = harness.makeEditor(kSchedule);
    schedule->show();
    QTest::mouseClick(schedule->fileButton, Qt::LeftButton);
    QVERIFY(harness.reminderPlayer.lastFile().isEmpty());

    // Points the setting at a file that was never written; hiding and showing again reloads it,
    // and preview then plays nothing.
    harness.config.write(keys::ClockMusic, (harness.folder.path() / "Music" / "gone.wav").string());
    alarm->hide();
    alarm->show();
    QTest::mouseClick(alarm->fileButton, Qt::LeftButton);
    QVERIFY(harness.reminderPlayer.lastFile().isEmpty());
}

void TaskEditorTest::cancelStopsTheReminderSoundAndWritesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stopsSound");
    QTest::newRow("alarm") << kAlarm << true;
    QTest::newRow("schedule") << kSchedule << true;
    QTest::newRow("countdown") << kCountdown << true;
    // Program and shutdown editors have no sound row, so cancelling there leaves the playing
    // reminder as it is.
    QTest::newRow("program") << kProgram << false;
    QTest::newRow("shutdown") << kShutdown << false;
}

void TaskEditorTest::cancelStopsTheReminderSoundAndWritesNothing()
{
    QFETCH(int, kind);
    QFETCH(bool, stopsSound);
    EditorHarness harness;
    MessageRecorder messages;
    // A reminder sound already playing before the editor opens; in the sound editors cancelling
    // stops it, leaving lastFile() empty.
    harness.reminderPlayer.play(QStringLiteral("reminder.wav"));
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kind);
    editor->prepareNew();
    editor->show();
    // A typed title that must not reach the table.
    editor->titleEdit->setText(QStringLiteral("不保存"));
    QTest::mouseClick(editor->cancelButton, Qt::LeftButton);

    QVERIFY(!editor->isVisible());
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    QCOMPARE(harness.reminderPlayer.lastFile().isEmpty(), stopsSound);
    // Cancelling stores no task, asks for no reload and shows no message.
    QVERIFY(harness.table->AllTasks().empty());
    QVERIFY(harness.reloads.empty());
    QVERIFY(messages.texts().isEmpty());
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TaskEditorTest)
#include "TaskEditorTest.moc"
