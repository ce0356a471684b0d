#pragma once

// The body the reminder popup and the shutdown warning share: caption and
// frame, the three lines, the three answers beside the delay list, the place
// of the web panel, the task it is about; showing on top of all
// windows without taking the focus; expiring the task and inserting its
// snooze copy.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <QDialog>

#include "lunar/DateText.h"
#include "notify/NotifyContext.h"
#include "store/Task.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class NotifyWindow : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotifyWindow)

public:
    ~NotifyWindow() override;

    // The controls the two windows share.
    QLabel *const headingLabel;        // "[" kind "]" title
    QLabel *const dueLabel;            // date kind, a blank, due text
    QLabel *const memoLabel;           // memo, or the shutdown countdown
    QPushButton *const snoozeButton;   // "延时", the third answer
    QComboBox *const snoozeChooser;    // the snooze delays
    QFrame *const webPanel;            // the web panel, 468 x 60

protected:
    // The answers: captions of the first, second and third (always "延时")
    // answer and the order in which they stand from left to right (1-based).
    struct Answers {
        std::array<std::string_view, 3> captions;
        std::array<int, 3> leftToRight;
    };
    NotifyWindow(const NotifyContext &context, int clientHeight, const Answers &answers, QWidget *parent);

    const NotifyContext &context() const { return m_context; }
    // The answer button of `number` (1-based).
    QPushButton *answerButton(int number) const;

    // The task the window is about: headingLabel "[" kind "]" title, dueLabel
    // the stored date kind, a blank and the due text.
    void fillTask(const tockly::Task &task);
    const tockly::Task &task() const { return m_task; }
    // Application-modal, above every window, the newest popup on top, without
    // taking the input focus from what the user is typing in; returns at once.
    // The web panel is asked for once the window's first frame is painted.
    void showOnTop();
    // Made ready hidden before it is needed: styled, laid out, drawn once off
    // screen (its fonts loaded) and its native window made, so that
    // showOnTop() then only sets what changed and maps it.
    void prepareHidden();

    bool isOneTime() const;
    // Starts the sound on reminderPlayer when its file exists; a missing file
    // leaves it silent. True when it was started.
    bool startSound(const std::string &soundFile);

    // Marks the task expired. False when that failed (nothing shown).
    bool expireTask();

    // "延时": the copy made for the moment of the selected delay is inserted
    // and, for a one-time task, the task expired, both or neither. False when
    // nothing was written: a message box
    // says what failed, the reminder stays active and the window stays open.
    bool snooze(const std::function<tockly::Task(const tockly::DateTime &moment)> &copyAt);

    // Escape does nothing: one stray key while the user types elsewhere must
    // not close a reminder, nor hide the only window that can stop a
    // shutdown. The close button still closes it.
    void reject() override;
signals:
    // The window's first frame of a showing is painted: the maker's page may
    // come into its web panel `host`.
    void webPanelWanted(QWidget *host);

protected:
    // Closing hides the window (or destroys it, when it is made to); what an
    // answer or the close button means is the window's own business.
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setShowAttributes();

    const std::array<QPushButton *, 3> m_answerButtons;
    const NotifyContext m_context;
    tockly::Task m_task;
    bool m_webPanelDue{false};  // shown, the web panel not yet asked for
};
