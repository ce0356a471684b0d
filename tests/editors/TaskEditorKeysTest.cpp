// The editors by the keyboard alone and as a screen reader reads them: Tab
// walks the window in its order and leaves the memo, Enter confirms, every
// input has a name and a description through Qt's accessibility interface.

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimeEdit>
#include <QtTest>

#include "EditorHarness.h"
#include "support/MessageRecorder.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

constexpr DateTime kTenOClock{{2011, 11, 3}, {10, 0, 0}};

// A new task's editor, shown and active, its title field focused.
std::unique_ptr<TaskEditor> openNew(EditorHarness &harness, int kind)
{
    harness.clock.set(kTenOClock);
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kind);
    editor->prepareNew();
    editor->dateEdit->setDate(QDate(2011, 11, 4));
    editor->show();
    editor->activateWindow();
    if (!QTest::qWaitForWindowActive(editor.get()))
        qFatal("the editor never became active");
    editor->titleEdit->setFocus(Qt::TabFocusReason);
    return editor;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

QString accessible(QWidget *widget, QAccessible::Text text)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(text) : u"(none)"_s;
}

}  // namespace

class TaskEditorKeysTest final : public QObject {
    Q_OBJECT

private slots:
    void tabWalksTheWindowInItsOrder();
    void enterConfirmsExceptInTheMemo_data();
    void enterConfirmsExceptInTheMemo();
    void enterOnAButtonPressesIt();
    void everyInputHasANameAndADescription_data();
    void everyInputHasANameAndADescription();
    void theDatePickerSpeaksChinese_data();
    void theDatePickerSpeaksChinese();
};

// Top to bottom, left to right; Tab in "任务内容" goes on to "确定" and
// writes no tab into the memo.
void TaskEditorKeysTest::tabWalksTheWindowInItsOrder()
{
    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = openNew(harness, kAlarm);
    // The date and the time take a Tab for each of their parts, as Qt's date
    // edits do, before the focus moves on.
    QList<QWidget *> walked{QApplication::focusWidget()};
    for (int step = 0; step < 20 && QApplication::focusWidget() != editor->cancelButton; ++step) {
        press(Qt::Key_Tab);
        if (QApplication::focusWidget() != walked.constLast())
            walked << QApplication::focusWidget();
    }
    const QList<QWidget *> expected{editor->titleEdit, editor->dateEdit, editor->timeEdit, editor->lunarBox,
                                    editor->onceButton, editor->chooseSoundButton, editor->fileButton,
                                    editor->memoEdit, editor->okButton, editor->cancelButton};
    QStringList names;
    for (QWidget *widget : walked)
        names << (widget != nullptr ? widget->objectName() : u"-"_s);
    QVERIFY2(walked == expected, qPrintable(names.join(u' ')));
    QVERIFY(!editor->memoEdit->toPlainText().contains(u'\t'));
}

void TaskEditorKeysTest::enterConfirmsExceptInTheMemo_data()
{
    QTest::addColumn<QString>("field");  // where Enter is pressed
    QTest::newRow("title") << "sEdit1";
    QTest::newRow("date") << "AdvDateTimePicker1";
    QTest::newRow("time") << "AdvDateTimePicker2";
    QTest::newRow("repetition") << "sRadioButton1";
}

void TaskEditorKeysTest::enterConfirmsExceptInTheMemo()
{
    QFETCH(QString, field);
    MessageRecorder messages;
    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = openNew(harness, kSchedule);
    editor->titleEdit->setText(u"开会"_s);
    // In the memo Enter starts a new line.
    editor->memoEdit->setFocus();
    editor->memoEdit->insertPlainText(u"带上"_s);
    press(Qt::Key_Return);
    editor->memoEdit->insertPlainText(u"报告"_s);
    QVERIFY(editor->isVisible());
    QVERIFY(harness.table->AllTasks().empty());

    editor->findChild<QWidget *>(field)->setFocus();
    press(Qt::Key_Return);
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.last()));
    QVERIFY(!editor->isVisible());
    const std::vector<tockly::Task> saved = harness.table->AllTasks();
    QCOMPARE(saved.size(), std::size_t{1});
    QCOMPARE(saved.front().title, std::string("开会"));
    QCOMPARE(saved.front().memo, std::string("带上\n报告"));
}

// Enter on a button presses that button: on "取消" nothing is saved.
void TaskEditorKeysTest::enterOnAButtonPressesIt()
{
    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = openNew(harness, kShutdown);
    editor->titleEdit->setText(u"下班"_s);
    editor->cancelButton->setFocus();
    press(Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    QVERIFY(harness.table->AllTasks().empty());
}

void TaskEditorKeysTest::everyInputHasANameAndADescription_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("names");  // objectName=accessible name
    const QStringList common{u"sEdit1=任务标题"_s, u"AdvDateTimePicker1=任务日期"_s, u"AdvDateTimePicker2=任务时刻"_s,
                             u"sCheckBox1=农历"_s, u"sRadioButton1=单次"_s, u"sRadioButton3=每天"_s,
                             u"Button1=确定"_s, u"Button2=取消"_s};
    const QStringList sound{u"sEdit2=提醒声音"_s, u"Button3=选择提醒声音"_s, u"Button4=试听"_s, u"Memo1=任务内容"_s};
    QTest::newRow("schedule") << kSchedule
                              << common + sound + QStringList{u"sRadioButton2=每小时"_s, u"sRadioButton6=每年"_s};
    QTest::newRow("alarm") << kAlarm << common + sound + QStringList{u"sRadioButton4=每周"_s, u"sRadioButton5=每月"_s};
    QTest::newRow("countdown") << kCountdown << common + sound;
    QTest::newRow("program") << kProgram
                             << common + QStringList{u"sEdit2=运行程序"_s, u"Button4=选择程序"_s, u"sRadioButton7=常规"_s,
                                                     u"sRadioButton8=最小化"_s, u"sRadioButton9=最大化"_s};
    QTest::newRow("shutdown") << kShutdown << common;
}

// A table of every input of each editor with the name a screen reader says;
// none is left without a name or a description.
void TaskEditorKeysTest::everyInputHasANameAndADescription()
{
    QFETCH(int, kind);
    QFETCH(QStringList, names);
    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = harness.makeEditor(kind);
    editor->show();
    for (const QString &entry : names) {
        const QString objectName = entry.section(u'=', 0, 0);
        auto *widget = editor->findChild<QWidget *>(objectName);
        QVERIFY2(widget != nullptr, qPrintable(objectName));
        QCOMPARE(accessible(widget, QAccessible::Name), entry.section(u'=', 1));
    }
    int inputs = 0;
    for (QWidget *widget : editor->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(editor.get()) || widget->focusPolicy() == Qt::NoFocus
            || widget->parentWidget() != editor.get())
            continue;
        ++inputs;
        QVERIFY2(!accessible(widget, QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!accessible(widget, QAccessible::Description).isEmpty(), qPrintable(widget->objectName()));
    }
    QVERIFY(inputs >= names.size() - 1);
}

// Whatever the desktop's language, the calendar names months and days in
// Chinese; F4 and Alt+Down open it, and it shows all six week rows whole,
// in the standard look and under a skin.
void TaskEditorKeysTest::theDatePickerSpeaksChinese_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("key");
    QTest::newRow("standard look, F4") << QString() << int(Qt::Key_F4);
    QTest::newRow("beijing, Alt+Down") << u"beijing"_s << int(Qt::Key_Down);
}

void TaskEditorKeysTest::theDatePickerSpeaksChinese()
{
    QFETCH(QString, skin);
    QFETCH(int, key);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The program's look: the standard one, then the skin's.
    QString look;
    for (const QString &file : {u"" TOCKLY_RESOURCES_DIR "/../src/settings/StandardLook.qss"_s,
                                u"" TOCKLY_RESOURCES_DIR "/Skin/"_s + skin + u".qss"_s}) {
        QFile sheet(file);
        if (skin.isEmpty() && file.contains(u"/Skin/"_s))
            continue;
        QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(file));
        look += QString::fromUtf8(sheet.readAll());
    }
    qApp->setStyleSheet(look);
    EditorHarness harness;
    std::unique_ptr<TaskEditor> editor = openNew(harness, kAlarm);
    QCalendarWidget *calendar = editor->dateEdit->calendarWidget();
    QCOMPARE(calendar->locale().language(), QLocale::Chinese);
    QCOMPARE(calendar->locale().monthName(1), u"一月"_s);
    QCOMPARE(calendar->locale().dayName(1, QLocale::ShortFormat), u"周一"_s);

    editor->dateEdit->setFocus();
    press(Qt::Key(key), key == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier);
    QTRY_VERIFY(calendar->isVisible());
    auto *days = calendar->findChild<QTableView *>(u"qt_calendar_calendarview"_s);
    QCOMPARE(days->model()->rowCount(), 7);  // the day names, then six weeks
    const int lastRowBottom = days->rowViewportPosition(6) + days->rowHeight(6);
    QVERIFY2(lastRowBottom <= days->viewport()->height(),
             qPrintable(u"%1 of %2"_s.arg(lastRowBottom).arg(days->viewport()->height())));
    QTest::keyClick(calendar->window(), Qt::Key_Escape);
    qApp->setStyleSheet(QString());
    QLocale::setDefault(QLocale::system());
}

QTEST_MAIN(TaskEditorKeysTest)
#include "TaskEditorKeysTest.moc"
