/*
 * Builds the shared task editor dialog from one EditorKind row. The constructor creates the
 * controls, leaving null the ones the kind's field lacks, numbers the radio buttons by repetition
 * code and run mode, lays everything out and connects the buttons. An opener, PrepareNew or
 * LoadForChange, fills the controls before the dialog is shown, and showEvent refreshes the sound
 * row from the settings. "确定" gathers the controls into TaskEditorValues, hands them to SaveTask,
 * and on success reloads the grid and lists before closing. Choosing a sound writes ClockMusic at
 * once, whether or not the task is later saved.
 */
#include "editors/TEditorForm.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "config/ConfigFiles.h"
#include "config/SettingKey.h"
#include "config/StartupSettings.h"
#include "lunar/DateText.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SoundPlayer.h"
#include "platform/WavePlayer.h"
#include "store/TaskSave.h"
#include "store/TaskTable.h"
#include "store/UpcomingGrid.h"

namespace {

// The client size is passed to setFixedSize, so the window cannot be resized.
constexpr int kClientWidth = 426;
constexpr int kClientHeight = 286;
constexpr int kShortClientHeight = 177;  // no sound and no memo row

// Index code − 1 gives the caption of repetition code 1..6; code 3, for example, maps to index 2,
// "每天".
constexpr std::array<std::string_view, 6> kRepetitionTexts{"单次", "每小时", "每天", "每周", "每月", "每年"};
// Index mode − 1 gives the caption of run mode 1..3, matching the ids given to sRadioButton7..9.
constexpr std::array<std::string_view, 3> kRunModeTexts{"常规", "最小化", "最大化"};

// The size is passed explicitly because a string_view need not end in a null. Every caption
// literal in these files is UTF-8.
QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

tockly::TaskKind taskKindOf(const EditorKind &editorKind)
{
    return tockly::KindByNumber(editorKind.kindNumber).value();
}

// A stored repetition code or run mode read as an integer: optional leading
// blanks and sign, then digits only.
int readInteger(std::string_view column, const std::string &value)
{
    std::string_view digits{value};
    // Only spaces are skipped, not tabs. For an all-blank value, find_first_not_of returns npos
    // and min clamps it to the size, so digits ends up empty and the value throws below.
    digits.remove_prefix(std::min(digits.find_first_not_of(' '), digits.size()));
    // std::from_chars does not take a leading '+', so it is dropped here; a '-' is left for
    // from_chars to read.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int number{0};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Empty text, a number outside int and any trailing character all throw: " +3" reads as 3,
    // while "3 " and "3a" throw with the column and the raw value.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        throw tockly::ConversionError(std::string(column) + " '" + value + "' is not an integer");
    return number;
}

QDate toQDate(const tockly::Date &date)
{
    return QDate(date.year, date.month, date.day);
}

QTime toQTime(const tockly::TimeOfDay &time)
{
    return QTime(time.hour, time.minute, time.second);
}

QRadioButton *newRadio(QWidget *parent, const char *name, std::string_view caption)
{
    auto *button = new QRadioButton(text(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QPushButton *newButton(QWidget *parent, const char *name, std::string_view caption)
{
    auto *button = new QPushButton(text(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without autoDefault, pressing Enter does not press whichever button last had focus.
    button->setAutoDefault(false);
    return button;
}

// Returns the widget it names, so a construction and its naming fit in one member initializer.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// Members are initialised in the header's declaration order, and each control the kind's field
// lacks stays nullptr. sEdit2 and OpenDialog1 exist unless the field is None; Button3 and Memo1
// exist only for Memo; Button4 exists for Memo and ProgramPath with different captions; the
// run-mode radios exist only for ProgramPath. m_editorKind is a reference, so the row passed in
// must outlive the dialog.
TEditorForm::TEditorForm(const EditorKind &editorKind, const EditorContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      sEdit1{named(new QLineEdit(this), "sEdit1")},
      AdvDateTimePicker1{named(new QDateEdit(this), "AdvDateTimePicker1")},
      AdvDateTimePicker2{named(new QTimeEdit(this), "AdvDateTimePicker2")},
      sCheckBox1{named(new QCheckBox(text("农历"), this), "sCheckBox1")},
      sRadioButton1{newRadio(this, "sRadioButton1", kRepetitionTexts[0])},
      sRadioButton2{newRadio(this, "sRadioButton2", kRepetitionTexts[1])},
      sRadioButton3{newRadio(this, "sRadioButton3", kRepetitionTexts[2])},
      sRadioButton4{newRadio(this, "sRadioButton4", kRepetitionTexts[3])},
      sRadioButton5{newRadio(this, "sRadioButton5", kRepetitionTexts[4])},
      sRadioButton6{newRadio(this, "sRadioButton6", kRepetitionTexts[5])},
      sEdit2{editorKind.field == EditorField::None ? nullptr : named(new QLineEdit(this), "sEdit2")},
      Button3{editorKind.field == EditorField::Memo ? newButton(this, "Button3", "---") : nullptr},
      Button4{editorKind.field == EditorField::Memo          ? newButton(this, "Button4", "试听")
              : editorKind.field == EditorField::ProgramPath ? newButton(this, "Button4", "选择程序")
                                                             : nullptr},
      Memo1{editorKind.field == EditorField::Memo ? named(new QPlainTextEdit(this), "Memo1") : nullptr},
      sRadioButton7{editorKind.field == EditorField::ProgramPath ? newRadio(this, "sRadioButton7", kRunModeTexts[0]) : nullptr},
      sRadioButton8{editorKind.field == EditorField::ProgramPath ? newRadio(this, "sRadioButton8", kRunModeTexts[1]) : nullptr},
      sRadioButton9{editorKind.field == EditorField::ProgramPath ? newRadio(this, "sRadioButton9", kRunModeTexts[2]) : nullptr},
      Edit1{named(new QLineEdit(QStringLiteral("0"), this), "Edit1")},
      Button1{newButton(this, "Button1", "确定")},
      Button2{newButton(this, "Button2", "取消")},
      OpenDialog1{editorKind.field == EditorField::None ? nullptr : named(new QFileDialog(this), "OpenDialog1")},
      m_editorKind{editorKind},
      m_taskKind{taskKindOf(editorKind)},
      m_context{context},
      m_repetition{new QButtonGroup(this)},
      m_runMode{new QButtonGroup(this)}
{
    setObjectName(text(editorKind.objectName));
    setWindowTitle(text(editorKind.designCaption));
    setModal(true);
    // The None field, which has neither a sound row nor a memo row, gets the shorter height of 177
    // instead of 286.
    setFixedSize(kClientWidth, editorKind.field == EditorField::None ? kShortClientHeight : kClientHeight);

    AdvDateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    AdvDateTimePicker1->setCalendarPopup(true);
    AdvDateTimePicker1->setMinimumWidth(112);
    // QDateEdit keeps its value inside this range, so widening it to year 1 lets an old stored
    // date show as it is.
    AdvDateTimePicker1->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    AdvDateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Edit1 starts at "0", and PrepareNew does not reset it, so the id from an earlier change
    // stays until the next LoadForChange sets it.
    Edit1->hide();

    const std::array repetition{sRadioButton1, sRadioButton2, sRadioButton3, sRadioButton4, sRadioButton5, sRadioButton6};
    // Each radio button's group id is its repetition code, so checkedId() returns the stored code
    // directly. A code the kind does not offer keeps its button in the group, only hidden.
    for (int code = 1; code <= 6; ++code) {
        QRadioButton *button = repetition[static_cast<std::size_t>(code - 1)];
        m_repetition->addButton(button, code);
        button->setVisible(tockly::RepeatOffered(m_taskKind.number, code));
    }
    // The group is exclusive, so this single check sets the default "单次" and checkedId() has a
    // code from the start.
    sRadioButton1->setChecked(true);

    if (sEdit2 != nullptr) {
        sEdit2->setReadOnly(true);
        // The path can only be filled by the file dialog or by code, never typed.
        sEdit2->setEnabled(false);
    }
    if (editorKind.field == EditorField::ProgramPath) {
        // Ids 1..3 are the run modes; runMode() returns 1, the "常规" id, for every other kind.
        m_runMode->addButton(sRadioButton7, 1);
        m_runMode->addButton(sRadioButton8, 2);
        m_runMode->addButton(sRadioButton9, 3);
        sRadioButton7->setChecked(true);
    }
    if (OpenDialog1 != nullptr) {
        // Only one file that already exists can be picked, and the filter box shows descriptions
        // without their patterns.
        OpenDialog1->setFileMode(QFileDialog::ExistingFile);
        OpenDialog1->setOption(QFileDialog::HideNameFilterDetails);
        if (!editorKind.fileFilter.empty())
            OpenDialog1->setNameFilter(text(editorKind.fileFilter));
    }
    if (editorKind.field == EditorField::Memo && !editorKind.previewThroughMediaPlayer1)
        m_wavePlayer = std::make_unique<platform::WavePlayer>();

    // The layout needs every control built, and handlers are connected only once the controls are
    // in place.
    buildLayout();
    connectHandlers();
}

TEditorForm::~TEditorForm() = default;

// Rows in the order of the window: title, time, repetition, then the kind's
// rows, then the buttons at the bottom right.
void TEditorForm::buildLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(9);
    int row = 0;
    // Each row puts a label in column 0 and its content in column 1, then moves row on.
    const auto addRow = [&](std::string_view label, QLayout *content) {
        grid->addWidget(new QLabel(text(label), this), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addLayout(content, row, 1);
        ++row;
    };
    // With stretch set, the spare width goes after the widgets, which keeps them at the left.
    const auto line = [this](std::initializer_list<QWidget *> widgets, bool stretch) {
        auto *box = new QHBoxLayout;
        box->setSpacing(6);
        for (QWidget *widget : widgets)
            box->addWidget(widget);
        if (stretch)
            box->addStretch(1);
        return box;
    };

    addRow("任务标题", line({sEdit1}, false));
    addRow("任务时间", line({AdvDateTimePicker1, AdvDateTimePicker2, sCheckBox1}, true));
    addRow("循环方式", line({sRadioButton1, sRadioButton2, sRadioButton3, sRadioButton4, sRadioButton5, sRadioButton6}, true));
    switch (m_editorKind.field) {
    case EditorField::Memo:
        Button3->setFixedWidth(36);
        Button4->setFixedWidth(56);
        addRow("提醒声音", line({sEdit2, Button3, Button4}, false));
        addRow("任务内容", line({Memo1}, false));
        // row − 1 is the memo row, because addRow has already advanced. The memo takes the spare
        // height, and its label is pinned to the top.
        grid->setRowStretch(row - 1, 1);
        grid->setAlignment(grid->itemAtPosition(row - 1, 0)->widget(), Qt::AlignLeft | Qt::AlignTop);
        break;
    case EditorField::ProgramPath:
        addRow("运行程序", line({sEdit2, Button4}, false));
        addRow("运行方式", line({sRadioButton7, sRadioButton8, sRadioButton9}, true));
        // An empty stretching row takes the spare height, so the rows above stay together and the
        // buttons stay at the bottom.
        grid->setRowStretch(row, 1);
        ++row;
        break;
    case EditorField::None:
        grid->setRowStretch(row, 1);
        ++row;
        break;
    }
    // The line built here holds only a stretch, spanning both columns. The buttons appended after
    // it therefore sit at the right, and itemAtPosition(row, 0) finds that line again.
    grid->addLayout(line({}, true), row, 0, 1, 2);
    auto *buttons = qobject_cast<QHBoxLayout *>(grid->itemAtPosition(row, 0)->layout());
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
}

void TEditorForm::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, &TEditorForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEditorForm::Button2Click);
    if (Button3 != nullptr)
        connect(Button3, &QPushButton::clicked, this, &TEditorForm::Button3Click);
    if (Button4 != nullptr)
        connect(Button4, &QPushButton::clicked, this, &TEditorForm::Button4Click);
    if (OpenDialog1 != nullptr)
        connect(OpenDialog1, &QFileDialog::fileSelected, this, &TEditorForm::OpenDialog1FileSelected);
}

void TEditorForm::PrepareNew()
{
    setWindowTitle(text(m_taskKind.newCaption));
    sEdit1->clear();
    if (Memo1 != nullptr)
        Memo1->clear();
    // For the Memo field, sEdit2 holds the sound setting that showEvent refreshes, so only a
    // program path is cleared.
    if (m_editorKind.field == EditorField::ProgramPath)
        sEdit2->clear();
    sRadioButton1->setChecked(true);
    // The context's clock must be set; today's date and time come from it.
    const tockly::DateTime now = m_context.clock->now();
    AdvDateTimePicker1->setDate(toQDate(now.date));
    AdvDateTimePicker2->setTime(toQTime(now.time));
}

void TEditorForm::LoadForChange(const tockly::TaskRecord &task)
{
    // Every conversion first, so that a field that does not read leaves the
    // editor as it was.
    const int repetition = readInteger("xhtype", task.xhtype);
    // A program row without a run mode keeps the editor's choice; it runs
    // with the normal window when due.
    const std::optional<int> runMode = m_editorKind.field == EditorField::ProgramPath && !task.Exetype.empty()
        ? std::optional<int>(readInteger("Exetype", task.Exetype))
        : std::nullopt;
    const tockly::Date date = tockly::ReadDate(task.taskdate);
    const tockly::TimeOfDay time = tockly::ReadTime(task.tasktemptime);

    // The hidden Edit1 is what Button1Click later sends as idText.
    Edit1->setText(QString::number(task.id));
    sEdit1->setText(QString::fromStdString(task.taskname));
    // The box is checked only when tasktimetype is exactly "农历".
    sCheckBox1->setChecked(task.tasktimetype == "农历");
    if (QAbstractButton *button = m_repetition->button(repetition))
        button->setChecked(true);
    if (runMode.has_value()) {
        if (QAbstractButton *button = m_runMode->button(*runMode))
            button->setChecked(true);
    }
    // taskmemo holds the memo or the program path, depending on the field; the shutdown editor
    // ignores it.
    if (Memo1 != nullptr)
        Memo1->setPlainText(QString::fromStdString(task.taskmemo));
    else if (m_editorKind.field == EditorField::ProgramPath)
        sEdit2->setText(QString::fromStdString(task.taskmemo));
    AdvDateTimePicker1->setDate(toQDate(date));
    AdvDateTimePicker2->setTime(toQTime(time));
    // The caption is set last and is also what Button1Click sends to SaveTask as the caption.
    setWindowTitle(text(m_taskKind.changeCaption));
}

// FormShow: the sound row shows the reminder sound setting; nothing is written.
void TEditorForm::showEvent(QShowEvent *event)
{
    // Because the setting is read from the files on every show, a sound chosen in another editor
    // appears here too.
    if (m_editorKind.field == EditorField::Memo)
        sEdit2->setText(QString::fromStdString(tockly::ReadStartupSettings(*m_context.config).reminderSound));
    QDialog::showEvent(event);
}

int TEditorForm::repetitionCode() const
{
    // Gives the stored repetition code 1..6; the constructor checked "单次", so a code is always
    // chosen.
    return m_repetition->checkedId();
}

int TEditorForm::runMode() const
{
    return m_editorKind.field == EditorField::ProgramPath ? m_runMode->checkedId() : 1;
}

// "确定": validate and save through the store; a refusal leaves the dialog
// as the user left it.
void TEditorForm::Button1Click()
{
    tockly::TaskEditorValues values;
    values.kindNumber = m_taskKind.number;
    // Gathers every control into the values SaveTask checks; the shutdown kind leaves memo at its
    // default.
    values.caption = windowTitle().toStdString();
    values.idText = Edit1->text().toStdString();
    values.title = sEdit1->text().toStdString();
    if (Memo1 != nullptr)
        values.memo = Memo1->toPlainText().toStdString();
    else if (m_editorKind.field == EditorField::ProgramPath)
        values.memo = sEdit2->text().toStdString();
    const QDate date = AdvDateTimePicker1->date();
    const QTime time = AdvDateTimePicker2->time();
    // The picked QDate and QTime are copied field by field into the store's date and time.
    values.date = {date.year(), date.month(), date.day()};
    values.time = {time.hour(), time.minute(), time.second()};
    values.lunar = sCheckBox1->isChecked();
    values.repeatCode = repetitionCode();
    values.runMode = runMode();

    // The function may be empty or may return nullptr when there is no open table; SaveTask
    // receives that null and decides the outcome.
    tockly::TaskTable *table = m_context.table ? m_context.table() : nullptr;
    const tockly::TaskSaveResult result = tockly::SaveTask(values, m_context.clock->now(), table);
    // On a refusal the dialog stays open with the user's input untouched; only the title may take
    // focus.
    if (!result.saved) {
        if (result.focusTitle)
            sEdit1->setFocus();
        platform::MessageBox::ShowMessage(this, QString::fromStdString(result.message));
        return;
    }
    // Lists are reloaded before accept(), so they are current when the dialog closes.
    reloadLists(*table);
    accept();
}

// The task is saved; a list that fails to reload is reported, and the dialog
// closes all the same.
void TEditorForm::reloadLists(tockly::TaskTable &table)
{
    try {
        m_context.grid->AddMaingrid(table);
        if (m_editorKind.reloadsActiveList) {
            if (m_context.reloadKindList)
                m_context.reloadKindList(0, m_taskKind.number);
        } else if (m_context.reopenKindList) {
            m_context.reopenKindList(m_taskKind.number);
        }
    } catch (const std::exception &error) {
        platform::MessageBox::ShowError(this, QString::fromStdString(error.what()));
    }
}

// "取消": stops a reminder sound (also one a popup started) and writes nothing.
void TEditorForm::Button2Click()
{
    if (m_editorKind.field == EditorField::Memo)
        m_context.mediaPlayer1->close();
    reject();
}

// "---": choose the reminder sound.
void TEditorForm::Button3Click()
{
    // open() returns at once; the chosen file arrives later through fileSelected and
    // OpenDialog1FileSelected.
    OpenDialog1->open();
}

// "试听" plays the sound named in the sound row when the file exists;
// "选择程序" chooses the program.
void TEditorForm::Button4Click()
{
    // The program kind has no preview, so the same button opens the file dialog.
    if (m_editorKind.field == EditorField::ProgramPath) {
        OpenDialog1->open();
        return;
    }
    const QString file = sEdit2->text();
    // An empty row, or a path that is not a regular file, plays nothing.
    if (!QFileInfo(file).isFile())
        return;
    platform::SoundPlayer &player = m_wavePlayer ? *m_wavePlayer : *m_context.mediaPlayer1;
    // Stops whatever the player was playing before it starts this file.
    player.close();
    player.play(file);
}

void TEditorForm::OpenDialog1FileSelected(const QString &file)
{
    // The absolute path is stored, so the saved value does not depend on the working directory.
    if (m_editorKind.field == EditorField::ProgramPath)
        sEdit2->setText(QFileInfo(file).absoluteFilePath());
    else
        soundChosen(QFileInfo(file).absoluteFilePath());
}

// The sound is one setting shared by every reminder: written at once, and in
// the alarm and countdown editors also taken into memory for the next reminder.
void TEditorForm::soundChosen(const QString &file)
{
    // The row changes before the write, so after a ConfigError it shows the new file while the
    // setting and the in-memory sound keep their old values.
    sEdit2->setText(file);
    try {
        m_context.config->write(tockly::keys::ClockMusic, file.toStdString());
    } catch (const tockly::ConfigError &error) {
        platform::MessageBox::ShowError(this, QString::fromStdString(error.what()));
        return;
    }
    // Kinds whose row sets soundSetsMemory need the context's reminderSound pointer to be set.
    if (m_editorKind.soundSetsMemory)
        *m_context.reminderSound = file.toStdString();
}
