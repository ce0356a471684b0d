// The five editors as windows: what each shows, what the openers set and
// keep, and the sound row with its settings write.

#include <map>

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

#include "EditorHarness.h"
#include "config/SettingKey.h"
#include "support/MessageRecorder.h"

using namespace tockly;
using namespace tockly::test;

namespace {

// Joins with spaces, in code order, the texts of those repetition buttons sRadioButton1 to
// sRadioButton6 that would show with the editor; every editor must have all six.
QString visibleRepetitions(const TEditorForm &editor)
{
    QStringList texts;
    for (int code = 1; code <= 6; ++code) {
        const auto *button = editor.findChild<QRadioButton *>(QStringLiteral("sRadioButton%1").arg(code));
        // isVisibleTo asks whether the button would show once the editor does, so it works even if
        // the editor is not on screen.
        if (button->isVisibleTo(&editor))
            texts << button->text();
    }
    return texts.join(u' ');
}

// A stored alarm row: lunar date type, repetition code 5, id 42 and a two-line memo; tests change
// single fields of it for other kinds.
TaskRecord alarmRow()
{
    TaskRecord task;
    task.id = 42;
    task.tasktype = "闹钟";
    task.taskname = "起床";
    task.taskmemo = "第一行\n第二行";
    // Date and time as stored, without zero padding, which must still load as 2012-02-29 and
    // 06:05:09.
    task.taskdate = "2012-2-29";
    task.tasktemptime = "6:05:09";
    task.tasktimetype = "农历";
    task.xhtype = "5";
    return task;
}

// Picks a file in the editor's file dialog as a user would.
void chooseFile(TEditorForm &editor, QPushButton *opener, const QString &file)
{
    QTest::mouseClick(opener, Qt::LeftButton);
    // The click returns with the dialog open, so the dialog does not run a blocking loop and the
    // test can drive it; QVERIFY returns on failure, which is why this helper returns void.
    QVERIFY(editor.OpenDialog1->isVisible());
    editor.OpenDialog1->selectFile(file);
    static_cast<QDialog *>(editor.OpenDialog1)->accept();
    QVERIFY(!editor.OpenDialog1->isVisible());
}

}  // namespace

// Qt Test runs each private slot as a test function, and a slot ending in _data supplies the rows
// for the slot of the same name.
class TEditorFormTest final : public QObject {
    Q_OBJECT

private slots:
    void showsTheControlsOfItsKind_data();
    void showsTheControlsOfItsKind();
    void prepareNewClearsAndKeepsWhatItShould();
    void loadForChangeFillsEveryField();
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

void TEditorFormTest::showsTheControlsOfItsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("repetitions");
    QTest::addColumn<QStringList>("filters");

    // All six repetition texts, as the first five kinds show them.
    const QString all = QStringLiteral("单次 每小时 每天 每周 每月 每年");
    const QStringList wav{QStringLiteral("Wav音频文件 (*.Wav *.wav *.WAV)")};
    // Every editor is 426 wide; the shutdown editor is 177 high against 286, since it has neither
    // a sound row nor a file row.
    QTest::newRow("alarm") << kAlarm << "TClockForm" << "闹钟设置" << 286 << all << wav;
    QTest::newRow("schedule") << kSchedule << "TTodaysetForm" << "今日日程设置" << 286 << all
                              << QStringList{QStringLiteral("All Files (*)")};
    QTest::newRow("countdown") << kCountdown << "TTimeForm" << "倒计时设置" << 286 << QStringLiteral("单次 每天") << wav;
    QTest::newRow("program") << kProgram << "TExeForm" << "执行程序设置" << 286 << all
                             << QStringList{QStringLiteral("程序文件(*exe) (*.exe *.EXE)"), QStringLiteral("所有文件 (*)")};
    // The shutdown editor has no file dialog, so its filter list is never compared.
    QTest::newRow("shutdown") << kShutdown << "TOffForm" << "定时关机设置" << 177 << all << QStringList{};
}

void TEditorFormTest::showsTheControlsOfItsKind()
{
    QFETCH(int, kind);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(int, height);
    QFETCH(QString, repetitions);
    QFETCH(QStringList, filters);

    EditorHarness harness;
    std::unique_ptr<TEditorForm> editor = harness.makeEditor(kind);
    editor->show();
    // metaObject() reports the most-derived class with Q_OBJECT, so each kind has its own
    // subclass.
    QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), className);
    QCOMPARE(editor->windowTitle(), caption);
    QCOMPARE(editor->size(), QSize(426, height));
    // Equal minimum and maximum sizes keep the window at a fixed size.
    QCOMPARE(editor->minimumSize(), editor->maximumSize());
    QVERIFY(editor->isModal());
    QVERIFY(!(editor->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(visibleRepetitions(*editor), repetitions);
    QVERIFY(editor->sRadioButton1->isChecked());
    // Edit1 stays hidden and starts at 0; after LoadForChange it holds the task id.
    QVERIFY(!editor->Edit1->isVisible());
    QCOMPARE(editor->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(editor->AdvDateTimePicker2->displayFormat(), QStringLiteral("HH:mm:ss"));
    QCOMPARE(editor->Button1->text(), QStringLiteral("确定"));
    QCOMPARE(editor->Button2->text(), QStringLiteral("取消"));

    // Only the alarm, schedule and countdown editors have a sound row.
    const bool hasSound = kind != kProgram && kind != kShutdown;
    QCOMPARE(editor->Memo1 != nullptr, hasSound);
    QCOMPARE(editor->Button3 != nullptr, hasSound);
    QCOMPARE(editor->sRadioButton7 != nullptr, kind == kProgram);
    // Controls a kind lacks are null pointers, not hidden widgets.
    QCOMPARE(editor->sEdit2 != nullptr, kind != kShutdown);
    if (editor->sEdit2 != nullptr) {
        // sEdit2 can be filled only through the file dialog.
        QVERIFY(!editor->sEdit2->isEnabled());
        QVERIFY(editor->sEdit2->isReadOnly());
        // Button4 previews the sound for sound kinds and opens the program chooser for the program
        // editor.
        QCOMPARE(editor->Button4->text(), hasSound ? QStringLiteral("试听") : QStringLiteral("选择程序"));
        QCOMPARE(editor->OpenDialog1->nameFilters(), filters);
    }
    if (kind == kProgram)
        QVERIFY(editor->sRadioButton7->isChecked());
    // Every control lies inside the fixed client area.
    for (const QWidget *child : editor->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Child windows such as the file dialog lie outside the client area and are skipped.
        if (child->isVisibleTo(editor.get()) && !child->isWindow())
            QVERIFY2(editor->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
}

// The opener for a new task resets title, memo, repetition, date and time; the
// lunar box, Edit1 and the run mode keep what the last use left.
void TEditorFormTest::prepareNewClearsAndKeepsWhatItShould()
{
    EditorHarness harness;
    // PrepareNew takes the date and time from this clock.
    harness.clock.set({{2011, 11, 3}, {8, 5, 9}});
    std::unique_ptr<TEditorForm> editor = harness.makeEditor(kProgram);
    // Every field is set away from its starting state first, so the checks show which ones
    // PrepareNew resets.
    editor->sEdit1->setText(QStringLiteral("旧"));
    editor->sEdit2->setText(QStringLiteral("/bin/old"));
    editor->sRadioButton6->setChecked(true);
    editor->sRadioButton9->setChecked(true);
    editor->sCheckBox1->setChecked(true);
    editor->Edit1->setText(QStringLiteral("17"));

    editor->PrepareNew();
    QCOMPARE(editor->windowTitle(), QStringLiteral("新建执行程序"));
    QVERIFY(editor->sEdit1->text().isEmpty());
    QVERIFY(editor->sEdit2->text().isEmpty());
    QVERIFY(editor->sRadioButton1->isChecked());
    QCOMPARE(editor->AdvDateTimePicker1->date(), QDate(2011, 11, 3));
    QCOMPARE(editor->AdvDateTimePicker2->time(), QTime(8, 5, 9));
    QVERIFY(editor->sCheckBox1->isChecked());
    QVERIFY(editor->sRadioButton9->isChecked());
    QCOMPARE(editor->Edit1->text(), QStringLiteral("17"));

    // A second editor from the same harness shows that the memo is cleared too.
    std::unique_ptr<TEditorForm> alarm = harness.makeEditor(kAlarm);
    alarm->Memo1->setPlainText(QStringLiteral("旧内容"));
    alarm->PrepareNew();
    QVERIFY(alarm->Memo1->toPlainText().isEmpty());
}

void TEditorFormTest::loadForChangeFillsEveryField()
{
    EditorHarness harness;
    std::unique_ptr<TEditorForm> editor = harness.makeEditor(kAlarm);
    editor->LoadForChange(alarmRow());
    QCOMPARE(editor->windowTitle(), QStringLiteral("修改闹钟任务"));
    // Edit1 carries the task id.
    QCOMPARE(editor->Edit1->text(), QStringLiteral("42"));
    QCOMPARE(editor->sEdit1->text(), QStringLiteral("起床"));
    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("第一行\n第二行"));
    // The lunar date type checks sCheckBox1.
    QVERIFY(editor->sCheckBox1->isChecked());
    QVERIFY(editor->sRadioButton5->isChecked());
    QCOMPARE(editor->AdvDateTimePicker1->date(), QDate(2012, 2, 29));
    QCOMPARE(editor->AdvDateTimePicker2->time(), QTime(6, 5, 9));

    // Loading a Gregorian row unchecks the box again, so LoadForChange sets it both ways.
    TaskRecord gregorian = alarmRow();
    gregorian.tasktimetype = "阳历";
    editor->LoadForChange(gregorian);
    QVERIFY(!editor->sCheckBox1->isChecked());
}

void TEditorFormTest::loadForChangeRefusesFieldsThatDoNotConvert_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    // Each row breaks one stored field so that it no longer converts.
    QTest::newRow("repetition not a number") << kAlarm << "xhtype" << "每天";
    QTest::newRow("empty repetition") << kAlarm << "xhtype" << "";
    QTest::newRow("run mode not a number") << kProgram << "Exetype" << "2x";
    // 2013 is not a leap year.
    QTest::newRow("impossible date") << kSchedule << "taskdate" << "2013-2-29";
    // A time without seconds.
    QTest::newRow("not a time") << kCountdown << "tasktemptime" << "6:05";
}

// A field that does not convert throws before any control changes, so the
// editor is left as it was and is not shown.
void TEditorFormTest::loadForChangeRefusesFieldsThatDoNotConvert()
{
    QFETCH(int, kind);
    QFETCH(QString, column);
    QFETCH(QString, value);
    EditorHarness harness;
    std::unique_ptr<TEditorForm> editor = harness.makeEditor(kind);
    // PrepareNew first, so the checks after the throw compare against the new-task state.
    editor->PrepareNew();
    TaskRecord task = alarmRow();
    // The row takes the kind's own task type, so the editor accepts it.
    task.tasktype = KindByNumber(kind)->tasktype;
    // A valid run mode, so only the field under test fails for program rows.
    task.Exetype = "1";
    // Member pointers let one data column name any of the four fields.
    const std::map<QString, std::string TaskRecord::*> columns{{QStringLiteral("xhtype"), &TaskRecord::xhtype},
                                                               {QStringLiteral("Exetype"), &TaskRecord::Exetype},
                                                               {QStringLiteral("taskdate"), &TaskRecord::taskdate},
                                                               {QStringLiteral("tasktemptime"), &TaskRecord::tasktemptime}};
    task.*columns.at(column) = value.toStdString();

    QVERIFY_THROWS_EXCEPTION(ConversionError, editor->LoadForChange(task));
    QCOMPARE(editor->windowTitle(), QString::fromUtf8(KindByNumber(kind)->newCaption));
    QVERIFY(editor->sEdit1->text().isEmpty());
    QCOMPARE(editor->Edit1->text(), QStringLiteral("0"));
    // alarmRow is lunar, so an unchecked box shows that nothing from the row was applied.
    QVERIFY(!editor->sCheckBox1->isChecked());
}

// A stored repetition code outside 1..6 (or a program row without a run mode)
// leaves that choice as it was.
void TEditorFormTest::loadForChangeKeepsChoicesForUnknownCodes()
{
    EditorHarness harness;
    std::unique_ptr<TEditorForm> editor = harness.makeEditor(kProgram);
    editor->sRadioButton3->setChecked(true);
    editor->sRadioButton8->setChecked(true);
    TaskRecord task = alarmRow();
    task.tasktype = "程序";
    task.xhtype = "7";
    // An empty run mode is not an error here, unlike an empty repetition, which throws.
    task.Exetype = "";
    editor->LoadForChange(task);
    QVERIFY(editor->sRadioButton3->isChecked());
    QVERIFY(editor->sRadioButton8->isChecked());
    // In the program editor the memo shows as the program path.
    QCOMPARE(editor->sEdit2->text(), QStringLiteral("第一行\n第二行"));

    // A leading blank still converts, so " 2" selects sRadioButton2.
    task.xhtype = " 2";
    // Run mode 3 selects sRadioButton9.
    task.Exetype = "3";
    editor->LoadForChange(task);
    QVERIFY(editor->sRadioButton2->isChecked());
    QVERIFY(editor->sRadioButton9->isChecked());
}

void TEditorFormTest::showingFillsTheSoundFromTheSetting()
{
    EditorHarness harness;
    std::unique_ptr<TEditorForm> editor = harness.makeEditor(kCountdown);
    editor->show();
    // When the setting is empty, the sound row shows Music/defult.wav in the program folder,
    // whether or not that file exists.
    const QString shipped = QString::fromStdString((harness.folder.path() / "Music" / "defult.wav").string());
    QCOMPARE(editor->sEdit2->text(), shipped);
    // The row is filled when the editor is shown, so the next show reads the new setting.
    editor->hide();

    harness.config.write(keys::ClockMusic, "/sounds/铃声.wav");
    editor->show();
    QCOMPARE(editor->sEdit2->text(), QStringLiteral("/sounds/铃声.wav"));
    // Showing the editor never changes the reminder sound in memory.
    QCOMPARE(harness.reminderSound, std::string("start.wav"));
}

void TEditorFormTest::choosingASoundWritesTheSetting_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("intoMemory");
    QTest::newRow("alarm") << kAlarm << true;
    QTest::newRow("countdown") << kCountdown << true;
    // The schedule editor writes the setting but leaves the sound in memory as it was.
    QTest::newRow("schedule: at the next start") << kSchedule << false;
}

void TEditorFormTest::choosingASoundWritesTheSetting()
{
    QFETCH(int, kind);
    QFETCH(bool, intoMemory);
    EditorHarness harness;
    // A real file, so the dialog can select it.
    harness.folder.writeFile("Music/叮咚.wav", "RIFF");
    const QString sound = QString::fromStdString((harness.folder.path() / "Music" / "叮咚.wav").string());
    std::unique_ptr<TEditorForm> editor = harness.makeEditor(kind);
    editor->PrepareNew();
    editor->show();

    chooseFile(*editor, editor->Button3, sound);
    QCOMPARE(editor->sEdit2->text(), sound);
    QCOMPARE(QString::fromStdString(harness.config.read(keys::ClockMusic)), sound);
    QCOMPARE(QString::fromStdString(harness.reminderSound), intoMemory ? sound : QStringLiteral("start.wav"));
    // Choosing a sound does not close the editor.
    QVERIFY(editor->isVisible());
}

void TEditorFormTest::choosingAProgramFillsThePath()
{
    EditorHarness harness;
    harness.folder.writeFile("工具.sh", "#!/bin/sh\n");
    const QString program = QString::fromStdString((harness.folder.path() / "工具.sh").string());
    std::unique_ptr<TEditorForm> editor = harness.makeEditor(kProgram);
    editor->PrepareNew();
    editor->show();
    chooseFile(*editor, editor->Button4, program);
    QCOMPARE(editor->sEdit2->text(), program);
    // Choosing a program writes no sound setting.
    QVERIFY(harness.config.read(keys::ClockMusic).empty());
}

// "试听" plays the file of the sound row through MediaPlayer1, except in the
// schedule editor which has a player of its own; a missing file plays nothing.
void TEditorFormTest::previewPlaysAnExistingSound()
{
    EditorHarness harness;
    // The shipped sound must exist for the preview to play it.
    harness.folder.writeFile("Music/defult.wav", "RIFF");
    const QString shipped = QString::fromStdString((harness.folder.path() / "Music" / "defult.wav").string());

    std::unique_ptr<TEditorForm> alarm = harness.makeEditor(kAlarm);
    alarm->show();
    QTest::mouseClick(alarm->Button4, Qt::LeftButton);
    QCOMPARE(harness.mediaPlayer1.lastFile(), shipped);
    // Closing clears the last file, so the next checks start from empty.
    harness.mediaPlayer1.close();

    std::unique_ptr<TEditorForm> schedule = harness.makeEditor(kSchedule);
    schedule->show();
    QTest::mouseClick(schedule->Button4, Qt::LeftButton);
    QVERIFY(harness.mediaPlayer1.lastFile().isEmpty());

    // A setting that names a file that does not exist.
    harness.config.write(keys::ClockMusic, (harness.folder.path() / "Music" / "gone.wav").string());
    alarm->hide();
    // Shown again so the sound row reads the new setting.
    alarm->show();
    QTest::mouseClick(alarm->Button4, Qt::LeftButton);
    QVERIFY(harness.mediaPlayer1.lastFile().isEmpty());
}

void TEditorFormTest::cancelStopsTheReminderSoundAndWritesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stopsSound");
    // The program and shutdown editors leave a playing reminder alone.
    QTest::newRow("alarm") << kAlarm << true;
    QTest::newRow("schedule") << kSchedule << true;
    QTest::newRow("countdown") << kCountdown << true;
    QTest::newRow("program") << kProgram << false;
    QTest::newRow("shutdown") << kShutdown << false;
}

void TEditorFormTest::cancelStopsTheReminderSoundAndWritesNothing()
{
    QFETCH(int, kind);
    QFETCH(bool, stopsSound);
    EditorHarness harness;
    // Records every message box, so the last check shows that cancel asked nothing.
    MessageRecorder messages;
    // A reminder is playing before the editor opens.
    harness.mediaPlayer1.play(QStringLiteral("reminder.wav"));
    std::unique_ptr<TEditorForm> editor = harness.makeEditor(kind);
    editor->PrepareNew();
    editor->show();
    // A typed title that must not reach the table.
    editor->sEdit1->setText(QStringLiteral("不保存"));
    QTest::mouseClick(editor->Button2, Qt::LeftButton);

    QVERIFY(!editor->isVisible());
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    // For sound kinds, cancel stops the player and its last file goes empty.
    QCOMPARE(harness.mediaPlayer1.lastFile().isEmpty(), stopsSound);
    QVERIFY(harness.table->AllTasks().empty());
    // No save signal was sent, so no list reloads.
    QVERIFY(harness.reloads.empty());
    QVERIFY(messages.texts().isEmpty());
}

// QTEST_MAIN supplies main() with the application object the widgets need and runs every private
// slot of TEditorFormTest.
QTEST_MAIN(TEditorFormTest)
#include "TEditorFormTest.moc"
