/*
 * Builds and runs the modal dialog that edits one task of one kind. The constructor makes every
 * control, leaving out the ones the kind's field does not use, and groups the repetition radios
 * under ids 1 to 6 and the run-mode radios under ids 1 to 3. An opener (prepareNew, prepareFilled
 * or loadForChange) fills the controls and sets m_changing and m_ringing. onOk reads the controls
 * back into a tockly::Task, and save hands it to the context's writes: saveRinging for a task tied
 * to a calendar item, otherwise save with the id being changed. The sound row reads the shared
 * reminder-sound setting on each showing and writes it when a file is chosen.
 */
#include "editors/TaskEditor.h"

#include <array>
#include <optional>
#include <string_view>

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "calendar/RingingTaskSave.h"
#include "config/ConfigFiles.h"
#include "config/SettingKey.h"
#include "editors/ProgramFileFilter.h"
#include "engine/TaskWrites.h"
#include "config/StartupSettings.h"
#include "lunar/DateText.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SoundPlayer.h"
#include "platform/Utf8Text.h"
#include "platform/WavePlayer.h"
#include "store/IntegerText.h"
#include "store/RingMomentTable.h"
#include "store/TaskRow.h"
#include "store/TaskSave.h"
#include "store/TaskTable.h"

namespace {

constexpr int kClientWidth = 426;
constexpr int kClientHeight = 286;
constexpr int kShortClientHeight = 177;  // no sound and no memo row

// The order is the repetition code minus one: the constructor takes index code - 1 for the button
// that gets id code, so "每天" is index 2 and code 3.
constexpr std::array<std::string_view, 6> kRepetitionTexts{"单次", "每小时", "每天", "每周", "每月", "每年"};
constexpr std::array<std::string_view, 3> kRunModeTexts{"常规", "最小化", "最大化"};

using platform::FromUtf8;

// The result is kept as the reference m_taskKind, so what Describe returns must stay valid for as
// long as the editor lives.
const tockly::KindDescriptor &taskKindOf(const EditorKind &editorKind)
{
    return tockly::Describe(editorKind.kind);
}

// The typed value, or the stored text read again, which throws ConversionError naming it.
template <typename Value, typename Read> Value orRead(const std::optional<Value> &typed, const std::string &stored, Read read)
{
    // A present typed value wins without calling read, even when the stored text would not read.
    return typed ? *typed : read(stored);
}

// A field-by-field copy with no check: a day that does not exist in that month gives an invalid
// QDate, because QDate validates its fields.
QDate toQDate(const tockly::Date &date)
{
    return QDate(date.year, date.month, date.day);
}

QTime toQTime(const tockly::TimeOfDay &time)
{
    return QTime(time.hour, time.minute, time.second);
}

tockly::Date toDate(const QDate &date)
{
    return {date.year(), date.month(), date.day()};
}

// Only whole seconds are carried across; QTime's milliseconds are dropped, which matches the
// HH:mm:ss display.
tockly::TimeOfDay toTimeOfDay(const QTime &time)
{
    return {time.hour(), time.minute(), time.second()};
}

QRadioButton *newRadio(QWidget *parent, const char *name, std::string_view caption)
{
    auto *button = new QRadioButton(FromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QPushButton *newButton(QWidget *parent, const char *name, std::string_view caption)
{
    auto *button = new QPushButton(FromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter presses the button that has the focus, else "确定", the default.
    button->setAutoDefault(true);
    return button;
}

// Returns the same pointer, so a widget can be created, named and stored in a single member
// initializer.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// Members are initialised in their order in the header, where the controls come before
// m_editorKind, so these initialisers must use the parameter editorKind: m_editorKind is not yet
// bound here. fileEdit exists for both Memo and ProgramPath, chooseSoundButton only for Memo, and
// fileButton takes one of two captions under the same name "Button4".
TaskEditor::TaskEditor(const EditorKind &editorKind, const EditorContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      titleEdit{named(new QLineEdit(this), "sEdit1")},
      dateEdit{named(new QDateEdit(this), "AdvDateTimePicker1")},
      timeEdit{named(new QTimeEdit(this), "AdvDateTimePicker2")},
      lunarBox{named(new QCheckBox(FromUtf8("农历"), this), "sCheckBox1")},
      onceButton{newRadio(this, "sRadioButton1", kRepetitionTexts[0])},
      hourlyButton{newRadio(this, "sRadioButton2", kRepetitionTexts[1])},
      dailyButton{newRadio(this, "sRadioButton3", kRepetitionTexts[2])},
      weeklyButton{newRadio(this, "sRadioButton4", kRepetitionTexts[3])},
      monthlyButton{newRadio(this, "sRadioButton5", kRepetitionTexts[4])},
      yearlyButton{newRadio(this, "sRadioButton6", kRepetitionTexts[5])},
      itemRuleLabel{named(new QLabel(this), "itemRuleLabel")},
      fileEdit{editorKind.field == EditorField::None ? nullptr : named(new QLineEdit(this), "sEdit2")},
      chooseSoundButton{editorKind.field == EditorField::Memo ? newButton(this, "Button3", "---") : nullptr},
      fileButton{editorKind.field == EditorField::Memo          ? newButton(this, "Button4", "试听")
              : editorKind.field == EditorField::ProgramPath ? newButton(this, "Button4", "选择程序")
                                                             : nullptr},
      memoEdit{editorKind.field == EditorField::Memo ? named(new QPlainTextEdit(this), "Memo1") : nullptr},
      normalWindowButton{editorKind.field == EditorField::ProgramPath ? newRadio(this, "sRadioButton7", kRunModeTexts[0]) : nullptr},
      minimisedButton{editorKind.field == EditorField::ProgramPath ? newRadio(this, "sRadioButton8", kRunModeTexts[1]) : nullptr},
      maximisedButton{editorKind.field == EditorField::ProgramPath ? newRadio(this, "sRadioButton9", kRunModeTexts[2]) : nullptr},
      okButton{newButton(this, "Button1", "确定")},
      cancelButton{newButton(this, "Button2", "取消")},
      m_editorKind{editorKind},
      m_taskKind{taskKindOf(editorKind)},
      m_context{context},
      m_repetition{new QButtonGroup(this)},
      m_runMode{new QButtonGroup(this)}
{
    setObjectName(FromUtf8(editorKind.objectName));
    setWindowTitle(FromUtf8(editorKind.designCaption));
    setModal(true);
    // For example, a kind with no extra row gets 426 by 177; Memo and ProgramPath kinds get 426 by
    // 286.
    setFixedSize(kClientWidth, editorKind.field == EditorField::None ? kShortClientHeight : kClientHeight);

    dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dateEdit->setCalendarPopup(true);
    dateEdit->setMinimumWidth(112);
    // The widest range the yyyy-MM-dd format can show: years 1 to 9999.
    dateEdit->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    timeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The calendar names months and week days in Chinese whatever the
    // desktop's language, as the rest of the window does.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    dateEdit->setLocale(chinese);
    dateEdit->calendarWidget()->setLocale(chinese);
    dateEdit->calendarWidget()->setObjectName(QStringLiteral("datePicker"));
    // Lets eventFilter see the date edit's key presses before the date edit handles them.
    dateEdit->installEventFilter(this);
    // Enter anywhere but in the memo confirms; Tab in the memo goes on.
    okButton->setDefault(true);
    if (memoEdit != nullptr)
        memoEdit->setTabChangesFocus(true);

    const std::array repetition{onceButton, hourlyButton, dailyButton, weeklyButton, monthlyButton, yearlyButton};
    // Code 1 goes to onceButton and code 6 to yearlyButton. RepeatFromCode is dereferenced without
    // a check, so it must give a value for every code from 1 to 6. Each button is shown only when
    // the task's kind allows that repeat.
    for (int code = 1; code <= 6; ++code) {
        QRadioButton *button = repetition[static_cast<std::size_t>(code - 1)];
        m_repetition->addButton(button, code);
        button->setVisible(tockly::AllowsRepeat(m_taskKind.kind, *tockly::RepeatFromCode(code)));
    }
    onceButton->setChecked(true);

    if (fileEdit != nullptr) {
        // Read-only and disabled, so the path or sound can only come from the file dialog, through
        // onFileSelected.
        fileEdit->setReadOnly(true);
        fileEdit->setEnabled(false);
    }
    if (editorKind.field == EditorField::ProgramPath) {
        m_runMode->addButton(normalWindowButton, 1);
        m_runMode->addButton(minimisedButton, 2);
        m_runMode->addButton(maximisedButton, 3);
        normalWindowButton->setChecked(true);
    }
    // When this player is made, onFileButton previews through it; otherwise it previews through
    // the context's shared reminder player.
    if (editorKind.field == EditorField::Memo && !editorKind.previewThroughReminderPlayer)
        m_wavePlayer = std::make_unique<platform::WavePlayer>();

    buildLayout();
    nameForScreenReaders();
    connectHandlers();
}

TaskEditor::~TaskEditor() = default;

// Rows in the order of the window: title, time, repetition, then the kind's
// rows, then the buttons at the bottom right.
void TaskEditor::buildLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(9);
    int row = 0;
    // The caption's buddy is the first widget of its row, so the label's mnemonic moves focus
    // there; each row passed in must therefore hold at least one widget.
    const auto addRow = [&](std::string_view label, QLayout *content) {
        auto *caption = new QLabel(FromUtf8(label), this);
        caption->setBuddy(content->itemAt(0)->widget());
        grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addLayout(content, row, 1);
        ++row;
    };
    // Returns a new box with no parent; the grid takes ownership of it through addLayout or
    // addRow.
    const auto line = [this](std::initializer_list<QWidget *> widgets, bool stretch) {
        auto *box = new QHBoxLayout;
        box->setSpacing(6);
        for (QWidget *widget : widgets)
            box->addWidget(widget);
        if (stretch)
            box->addStretch(1);
        return box;
    };

    addRow("任务标题", line({titleEdit}, false));
    addRow("任务时间", line({dateEdit, timeEdit, lunarBox}, true));
    // Hidden until showItemRule is given a task that rings on its calendar item.
    itemRuleLabel->hide();
    addRow("循环方式",
        line({onceButton, hourlyButton, dailyButton, weeklyButton, monthlyButton, yearlyButton, itemRuleLabel}, true));
    switch (m_editorKind.field) {
    case EditorField::Memo:
        chooseSoundButton->setFixedWidth(36);
        fileButton->setFixedWidth(56);
        addRow("提醒声音", line({fileEdit, chooseSoundButton, fileButton}, false));
        addRow("任务内容", line({memoEdit}, false));
        // The counter has already moved past the memo row, so row - 1 is the memo: it takes the
        // spare height, and its caption moves to the top of the cell.
        grid->setRowStretch(row - 1, 1);
        grid->setAlignment(grid->itemAtPosition(row - 1, 0)->widget(), Qt::AlignLeft | Qt::AlignTop);
        break;
    case EditorField::ProgramPath:
        addRow("运行程序", line({fileEdit, fileButton}, false));
        addRow("运行方式", line({normalWindowButton, minimisedButton, maximisedButton}, true));
        // An empty row that takes the spare height, which keeps the button row at the bottom of
        // the window.
        grid->setRowStretch(row, 1);
        ++row;
        break;
    case EditorField::None:
        grid->setRowStretch(row, 1);
        ++row;
        break;
    }
    // The row spans both columns. Its stretch comes before the two buttons added below, which
    // pushes "确定" and "取消" to the right.
    grid->addLayout(line({}, true), row, 0, 1, 2);
    auto *buttons = qobject_cast<QHBoxLayout *>(grid->itemAtPosition(row, 0)->layout());
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
}

// Qt's date edit opens its calendar by the mouse only: F4 and Alt+Down open
// it too, as they open a drop-down list, by a press on its arrow.
bool TaskEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Every other watched object and event goes on to QDialog unchanged.
    if (watched == dateEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier))) {
            const QPointF arrow(dateEdit->width() - 8, dateEdit->height() / 2.0);
            QMouseEvent press(QEvent::MouseButtonPress, arrow, dateEdit->mapToGlobal(arrow), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(dateEdit, &press);
            // Consumes the key, so the date edit does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// What a screen reader says of each input: the row's caption, or what the
// control does where its own text does not say it.
void TaskEditor::nameForScreenReaders()
{
    // Controls the kind does not have are nullptr and are skipped. With no accessible name given,
    // a control keeps its own caption as its name.
    const auto name = [](QWidget *control, const char *accessibleName, const char *description) {
        if (control == nullptr)
            return;
        if (accessibleName != nullptr)
            control->setAccessibleName(FromUtf8(accessibleName));
        control->setAccessibleDescription(FromUtf8(description));
    };
    name(titleEdit, "任务标题", "提醒时显示的标题");
    name(dateEdit, "任务日期", "年-月-日；F4 或 Alt+下箭头打开日历");
    name(timeEdit, "任务时刻", "时:分:秒");
    name(lunarBox, nullptr, "勾选后按农历日期提醒");
    name(itemRuleLabel, "循环方式", "按日历项的规则提醒；改日期和时间会移动整个日历项");
    // All six repetition radios share one description; their captions tell them apart.
    for (QAbstractButton *button : m_repetition->buttons())
        name(button, nullptr, "循环方式");
    for (QAbstractButton *button : m_runMode->buttons())
        name(button, nullptr, "运行方式");
    if (m_editorKind.field == EditorField::Memo) {
        name(fileEdit, "提醒声音", "提醒时播放的声音文件");
        name(chooseSoundButton, "选择提醒声音", "打开文件对话框选择声音文件");
        name(fileButton, nullptr, "播放选择的提醒声音");
        name(memoEdit, "任务内容", "提醒时显示的内容；Tab 键移到下一项");
    } else if (m_editorKind.field == EditorField::ProgramPath) {
        name(fileEdit, "运行程序", "到期时运行的程序");
        name(fileButton, nullptr, "打开文件对话框选择程序");
    }
    name(okButton, nullptr, "保存任务并关闭窗口；回车键");
    name(cancelButton, nullptr, "不保存，关闭窗口");
}

void TaskEditor::connectHandlers()
{
    connect(okButton, &QPushButton::clicked, this, &TaskEditor::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &TaskEditor::onCancel);
    // Only Memo kinds have this button, and only Memo and ProgramPath kinds have fileButton.
    if (chooseSoundButton != nullptr)
        connect(chooseSoundButton, &QPushButton::clicked, this, &TaskEditor::onChooseSound);
    if (fileButton != nullptr)
        connect(fileButton, &QPushButton::clicked, this, &TaskEditor::onFileButton);
}

QFileDialog *TaskEditor::fileDialog()
{
    // The shutdown editor never gets a dialog, so this returns nullptr for it; the callers are
    // slots of buttons that only the other kinds have.
    if (m_fileDialog == nullptr && m_editorKind.field != EditorField::None) {
        m_fileDialog = named(new QFileDialog(this), "OpenDialog1");
        m_fileDialog->setFileMode(QFileDialog::ExistingFile);
        m_fileDialog->setOption(QFileDialog::HideNameFilterDetails);
        m_fileDialog->setNameFilter(FromUtf8(m_editorKind.fileFilter));
        if (m_editorKind.field == EditorField::ProgramPath) {
            // The first choice, "程序", lists the folders and the files the user may run.
            auto *programs = new ProgramFileFilter(m_fileDialog);
            m_fileDialog->setProxyModel(programs);
            // Compares the chosen filter with the first name filter: choosing the first lists
            // programs only, and any other choice lists everything the filter matches.
            connect(m_fileDialog, &QFileDialog::filterSelected, this, [dialog = m_fileDialog, programs](const QString &filter) {
                programs->setProgramsOnly(filter == dialog->nameFilters().constFirst());
            });
        }
        // Both file kinds finish in onFileSelected, which decides between a program path and a
        // sound.
        connect(m_fileDialog, &QFileDialog::fileSelected, this, &TaskEditor::onFileSelected);
    }
    return m_fileDialog;
}

void TaskEditor::prepareNew()
{
    setWindowTitle(FromUtf8(m_taskKind.newCaption));
    // With no changing id and no ringing task, "确定" creates a task, and the repetition radios come
    // back in place of the rule label. The sound row is not cleared, because showEvent fills it
    // again.
    m_changing.reset();
    showItemRule(std::nullopt);
    titleEdit->clear();
    if (memoEdit != nullptr)
        memoEdit->clear();
    if (m_editorKind.field == EditorField::ProgramPath)
        fileEdit->clear();
    onceButton->setChecked(true);
    const tockly::DateTime now = m_context.clock->now();
    dateEdit->setDate(toQDate(now.date));
    timeEdit->setTime(toQTime(now.time));
}

void TaskEditor::loadForChange(const tockly::Task &task)
{
    // Every conversion first, so that a field that does not read leaves the
    // editor as it was. A repetition code or run mode that is an integer but
    // none of the choices keeps the editor's choice (a program row without a
    // run mode runs with the normal window when due).
    const tockly::StoredTexts stored = tockly::TextsOf(task);
    // The value is thrown away: the call is there only so a code that does not read throws before
    // any control changes.
    if (!task.repeat)
        tockly::ReadInteger<int>(stored.repeat);
    // An empty stored run mode is allowed and is not read.
    if (m_editorKind.field == EditorField::ProgramPath && !task.runMode && !stored.runMode.empty())
        tockly::ReadInteger<int>(stored.runMode);
    const tockly::Date date = orRead(task.date, stored.date, tockly::ReadDate);
    const tockly::TimeOfDay time = orRead(task.time, stored.time, tockly::ReadTime);

    // From here on nothing throws a conversion error, so the editor changes only when every field
    // has read.
    m_changing = task.id;
    // The table comes from a callable that may be absent or may return null; either way the task
    // gets no rule words and is edited as an ordinary one.
    tockly::TaskTable *table = m_context.table ? m_context.table() : nullptr;
    const std::optional<std::string> words = table != nullptr && tockly::HasRingMomentTables(*table)
        ? tockly::RingMomentTable(*table).ruleWords(task.id)
        : std::nullopt;
    // The task counts as ringing on its item only when ruleWords gives words.
    showItemRule(words ? std::optional(task) : std::nullopt, words.value_or(""));
    titleEdit->setText(QString::fromStdString(task.title));
    // As the scan reads it: any date kind but the Gregorian one is lunar.
    lunarBox->setChecked(task.calendar == tockly::CalendarKind::Lunar);
    if (task.repeat)
        m_repetition->button(tockly::RepeatCode(*task.repeat))->setChecked(true);
    if (task.runMode && m_editorKind.field == EditorField::ProgramPath)
        m_runMode->button(static_cast<int>(*task.runMode))->setChecked(true);
    if (memoEdit != nullptr)
        memoEdit->setPlainText(QString::fromStdString(task.memo));
    else if (m_editorKind.field == EditorField::ProgramPath)
        fileEdit->setText(QString::fromStdString(task.memo));
    dateEdit->setDate(toQDate(date));
    timeEdit->setTime(toQTime(time));
    setWindowTitle(FromUtf8(m_taskKind.changeCaption));
}

void TaskEditor::showItemRule(const std::optional<tockly::Task> &ringing, const std::string &words)
{
    // Keeps a copy of the loaded task; onOk edits that copy when the user confirms.
    m_ringing = ringing;
    for (QAbstractButton *button : m_repetition->buttons())
        button->setVisible(!ringing);
    itemRuleLabel->setVisible(ringing.has_value());
    itemRuleLabel->setText(QString::fromStdString(words));
    // The item's days are Gregorian; moving the moment moves the whole item.
    lunarBox->setEnabled(!ringing);
}

void TaskEditor::prepareFilled(const tockly::Task &task)
{
    // If loadForChange throws, the exception leaves this method with the fresh new-task state that
    // prepareNew set.
    prepareNew();
    loadForChange(task);
    // loadForChange set the changing id and possibly the ringing task; clearing both makes "确定"
    // create a new task from the filled fields.
    m_changing.reset();
    showItemRule(std::nullopt);
    setWindowTitle(FromUtf8(m_taskKind.newCaption));
}

// Each showing: the sound row shows the reminder sound setting; nothing is written.
void TaskEditor::showEvent(QShowEvent *event)
{
    // The setting is read on every showing, so a sound chosen in another editor appears here the
    // next time this one opens.
    if (m_editorKind.field == EditorField::Memo)
        showSoundFile(QString::fromStdString(tockly::ReadStartupSettings(*m_context.config).reminderSound));
    QDialog::showEvent(event);
}


// "确定": validate and save through the store; a refusal leaves the dialog
// as the user left it.
void TaskEditor::onOk()
{
    // Only the title, the memo, the date and the time are replaced; the kind, the calendar, the
    // repeat and the run mode stay as they were loaded.
    if (m_ringing) {
        // The rule stays the item's; a new moment moves the item.
        tockly::Task task = *m_ringing;
        task.title = titleEdit->text().toStdString();
        if (memoEdit != nullptr)
            task.memo = memoEdit->toPlainText().toStdString();
        task.date = toDate(dateEdit->date());
        task.time = toTimeOfDay(timeEdit->time());
        save(task);
        return;
    }
    tockly::Task task;
    // A fresh task carries no id; whether it creates or changes a row is decided in save by
    // m_changing.
    task.kind = m_taskKind.kind;
    task.title = titleEdit->text().toStdString();
    if (memoEdit != nullptr)
        task.memo = memoEdit->toPlainText().toStdString();
    else if (m_editorKind.field == EditorField::ProgramPath)
        task.memo = fileEdit->text().toStdString();
    task.date = toDate(dateEdit->date());
    task.time = toTimeOfDay(timeEdit->time());
    task.calendar = lunarBox->isChecked() ? tockly::CalendarKind::Lunar : tockly::CalendarKind::Gregorian;
    task.repeat = tockly::RepeatFromCode(m_repetition->checkedId());
    if (m_editorKind.field == EditorField::ProgramPath)
        task.runMode = static_cast<tockly::RunMode>(m_runMode->checkedId());
    save(task);
}

void TaskEditor::save(const tockly::Task &task)
{
    // saveRinging is used only when both are set. prepareNew and prepareFilled clear both, so a
    // filled-in task is always created through save.
    const tockly::TaskSaveResult result = m_ringing && m_changing
        ? m_context.writes->saveRinging(*m_ringing, task)
        : m_context.writes->save(task, m_changing);
    if (!result.saved) {
        // The store decides whether the refusal concerns the title; if so the title gets the focus
        // before the message shows.
        if (result.focusTitle)
            titleEdit->setFocus();
        platform::MessageBox::ShowMessage(this, QString::fromStdString(result.message));
        return;
    }
    emit taskSaved(tockly::KindNumber(m_taskKind.kind), m_editorKind.reloadsActiveList);
    accept();
}

// "取消": stops a reminder sound (also one a popup started) and writes nothing.
void TaskEditor::onCancel()
{
    if (m_editorKind.field == EditorField::Memo)
        m_context.reminderPlayer->close();
    reject();
}

// "---": choose the reminder sound.
void TaskEditor::onChooseSound()
{
    fileDialog()->open();
}

// "试听" plays the sound named in the sound row when the file exists;
// "选择程序" chooses the program.
void TaskEditor::onFileButton()
{
    if (m_editorKind.field == EditorField::ProgramPath) {
        fileDialog()->open();
        return;
    }
    if (!QFileInfo(m_soundFile).isFile())
        return;
    // Closing first makes a second press of "试听" start the sound again from its beginning.
    platform::SoundPlayer &player = m_wavePlayer ? *m_wavePlayer : *m_context.reminderPlayer;
    player.close();
    player.play(m_soundFile);
}

void TaskEditor::onFileSelected(const QString &file)
{
    if (m_editorKind.field == EditorField::ProgramPath)
        fileEdit->setText(QFileInfo(file).absoluteFilePath());
    else
        soundChosen(QFileInfo(file).absoluteFilePath());
}

// The sound is one setting shared by every reminder: written at once, and in
// the alarm and countdown editors also taken into memory for the next reminder.
void TaskEditor::soundChosen(const QString &file)
{
    // The row shows the new file before the write. If the write fails, the row still shows it
    // while the setting and the memory keep the old sound.
    showSoundFile(file);
    try {
        m_context.config->write(tockly::keys::ClockMusic, file.toStdString());
    } catch (const tockly::ConfigError &error) {
        platform::MessageBox::ShowError(this, QString::fromStdString(error.what()));
        return;
    }
    if (m_editorKind.soundSetsMemory)
        *m_context.reminderSound = file.toStdString();
}

// The row is narrow: it shows the file's name, and the whole path as its tip.
void TaskEditor::showSoundFile(const QString &file)
{
    m_soundFile = file;
    // For example, a file at /sounds/bell.wav shows as bell.wav, with /sounds/bell.wav as the tip.
    fileEdit->setText(QFileInfo(file).fileName());
    fileEdit->setToolTip(file);
}
