#pragma once

// The shared body of the five task editors: the title, the date and time
// pickers, the lunar box, the repetition choice, the row of the kind (memo and
// sound, program path and run mode, or nothing) and the save procedure. Each
// editor is made once and shown modally again and again; what an opener does
// not set keeps its value from the last use.

#include <memory>

#include <QDialog>

#include "editors/EditorContext.h"
#include "editors/EditorKind.h"
#include "store/TaskKinds.h"
#include "store/TaskRecord.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QFileDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace platform {
class SoundPlayer;
}

class TEditorForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TEditorForm)

public:
    ~TEditorForm() override;

    // Opener for a new task: the creating caption, an empty title and memo (or
    // program path), "单次", today's date and the current time. The lunar box,
    // Edit1 and the run mode keep what they held.
    void PrepareNew();

    // Opener on a stored task: Edit1, title, lunar box, repetition (a code
    // outside 1..6 leaves it), run mode, memo or path, date, time, then the
    // changing caption. A field that does not read as an integer, date or time
    // throws tockly::ConversionError before anything is changed.
    void LoadForChange(const tockly::TaskRecord &task);

    const EditorKind &editorKind() const { return m_editorKind; }
    const tockly::TaskKind &taskKind() const { return m_taskKind; }

    // The controls under the names the program and its tests use; the ones
    // the kind does not have are nullptr.
    QLineEdit *const sEdit1;               // "任务标题"
    QDateEdit *const AdvDateTimePicker1;   // "任务时间": the date
    QTimeEdit *const AdvDateTimePicker2;   // the time of day, to the second
    QCheckBox *const sCheckBox1;           // "农历"
    QRadioButton *const sRadioButton1;     // "单次"
    QRadioButton *const sRadioButton2;     // "每小时"
    QRadioButton *const sRadioButton3;     // "每天"
    QRadioButton *const sRadioButton4;     // "每周"
    QRadioButton *const sRadioButton5;     // "每月"
    QRadioButton *const sRadioButton6;     // "每年"
    QLineEdit *const sEdit2;               // "提醒声音" or "运行程序"
    QPushButton *const Button3;            // "---"
    QPushButton *const Button4;            // "试听" or "选择程序"
    QPlainTextEdit *const Memo1;           // "任务内容"
    QRadioButton *const sRadioButton7;     // "常规"
    QRadioButton *const sRadioButton8;     // "最小化"
    QRadioButton *const sRadioButton9;     // "最大化"
    QLineEdit *const Edit1;                // id of the task being changed (hidden)
    QPushButton *const Button1;            // "确定"
    QPushButton *const Button2;            // "取消"
    QFileDialog *const OpenDialog1;

protected:
    TEditorForm(const EditorKind &editorKind, const EditorContext &context, QWidget *parent);

    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    int repetitionCode() const;
    int runMode() const;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void OpenDialog1FileSelected(const QString &file);
    void soundChosen(const QString &file);
    void reloadLists(tockly::TaskTable &table);

    const EditorKind &m_editorKind;
    const tockly::TaskKind m_taskKind;
    const EditorContext m_context;
    QButtonGroup *const m_repetition;
    QButtonGroup *const m_runMode;
    // The schedule editor previews through a player of its own.
    std::unique_ptr<platform::SoundPlayer> m_wavePlayer;
};
