#pragma once

// The shared body of the five task editors: the title, the date and time
// pickers, the lunar box, the repetition choice, the row of the kind (memo and
// sound, program path and run mode, or nothing) and the save procedure. Each
// editor is made once and shown modally again and again; what an opener does
// not set keeps its value from the last use.

#include <cstdint>
#include <memory>
#include <optional>

#include <QDialog>

#include "editors/EditorContext.h"
#include "editors/EditorKind.h"
#include "store/TaskKinds.h"
#include "store/Task.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace platform {
class SoundPlayer;
}

class TaskEditor final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskEditor)

public:
    // The editor of one kind, a row of kEditorKinds.
    TaskEditor(const EditorKind &editorKind, const EditorContext &context, QWidget *parent);
    ~TaskEditor() override;

    // Opener for a new task: the creating caption, an empty title and memo (or
    // program path), "单次", today's date and the current time; "确定" then
    // creates a task. The lunar box and the run mode keep what they held.
    void prepareNew();

    // Opener for a new task filled in from `task` (one read from a typed
    // line): its title, lunar box, repetition, date and time as
    // loadForChange sets them, with the creating caption; "确定" creates it.
    void prepareFilled(const tockly::Task &task);

    // Opener on a stored task, which "确定" then changes: title, lunar box, repetition (a code
    // outside 1..6 leaves it), run mode, memo or path, date, time, then the
    // changing caption. A field that does not read as an integer, date or time
    // throws tockly::ConversionError before anything is changed. A task that
    // rings on another program's calendar item shows its rule in words, and
    // "确定" changes only its title and memo.
    void loadForChange(const tockly::Task &task);

    // The task "确定" changes; none when it creates one.
    std::optional<std::int64_t> changingTask() const { return m_changing; }

    const EditorKind &editorKind() const { return m_editorKind; }
    const tockly::KindDescriptor &taskKind() const { return m_taskKind; }

    // The controls; the ones the kind does not have are nullptr.
    QLineEdit *const titleEdit;                 // "任务标题"
    QDateEdit *const dateEdit;                  // "任务时间": the date
    QTimeEdit *const timeEdit;                  // the time of day, to the second
    QCheckBox *const lunarBox;                  // "农历"
    QRadioButton *const onceButton;             // "单次"
    QRadioButton *const hourlyButton;           // "每小时"
    QRadioButton *const dailyButton;            // "每天"
    QRadioButton *const weeklyButton;           // "每周"
    QRadioButton *const monthlyButton;          // "每月"
    QRadioButton *const yearlyButton;           // "每年"
    // A task that rings on another program's calendar item: its repeat in
    // words, read-only, in place of the choices above; hidden otherwise.
    QLabel *const itemRuleLabel;
    QLineEdit *const fileEdit;                  // "提醒声音" or "运行程序"
    QPushButton *const chooseSoundButton;       // "---"
    QPushButton *const fileButton;              // "试听" or "选择程序"
    QPlainTextEdit *const memoEdit;             // "任务内容"
    QRadioButton *const normalWindowButton;     // "常规"
    QRadioButton *const minimisedButton;        // "最小化"
    QRadioButton *const maximisedButton;        // "最大化"
    QPushButton *const okButton;                // "确定"
    QPushButton *const cancelButton;            // "取消"
    // The reminder sound the sound row names (it shows only the file's name).
    const QString &soundFile() const { return m_soundFile; }
    // "OpenDialog1", made when first opened (a file dialog costs a file
    // system model and its thread); nullptr for the shutdown editor.
    QFileDialog *fileDialog();

signals:
    // A task of kind `kindNumber` was saved (its list reads it again as the
    // writer tells): the list shows its active view after it when
    // `activeView` (as the kind's editor row says), else the view it had.
    void taskSaved(int kindNumber, bool activeView);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void nameForScreenReaders();
    void connectHandlers();

    void onOk();
    // Saves through the store and closes; a refusal leaves the dialog open.
    void save(const tockly::Task &task);
    void onCancel();
    void onChooseSound();
    void onFileButton();
    void onFileSelected(const QString &file);
    void soundChosen(const QString &file);
    void showSoundFile(const QString &file);
    // Shows the repeat choices and the moment as editable, or (for a task
    // that rings on its calendar item) its rule in words, read-only.
    void showItemRule(const std::optional<tockly::Task> &ringing, const std::string &words = {});

    const EditorKind &m_editorKind;
    const tockly::KindDescriptor &m_taskKind;
    const EditorContext m_context;
    QButtonGroup *const m_repetition;
    QButtonGroup *const m_runMode;
    std::optional<std::int64_t> m_changing;
    // The task as loaded, when it rings on its calendar item: only its title
    // and memo change here.
    std::optional<tockly::Task> m_ringing;
    QFileDialog *m_fileDialog{nullptr};
    QString m_soundFile;
    // The schedule editor previews through a player of its own.
    std::unique_ptr<platform::SoundPlayer> m_wavePlayer;
};
