#pragma once

// The body the reminder popup and the shutdown warning share: caption and
// frame, the three lines, the three answers beside the delay list, the hidden
// id and repetition fields, the place of the web panel; showing on top of all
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
#include "store/TaskRecord.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class NotifyWindow : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotifyWindow)

public:
    ~NotifyWindow() override;

    // The controls under the names the program and its tests use.
    QLabel *const sLabel1;          // "[" kind "]" title
    QLabel *const sLabel2;          // date kind, a blank, due text
    QLabel *const sLabel3;          // memo, or the shutdown countdown
    QPushButton *const Button1;
    QPushButton *const Button2;
    QPushButton *const Button3;     // "延时"
    QComboBox *const sComboBox1;    // the snooze delays
    QLineEdit *const Edit1;         // the task's id (hidden)
    QLineEdit *const Edit2;         // the task's repetition code (hidden)
    QFrame *const sPanel1;          // the web panel, 468 x 60

protected:
    // The answers: captions of Button1..Button3 and the order in which the
    // buttons stand from left to right (1-based).
    struct Answers {
        std::array<std::string_view, 3> captions;
        std::array<int, 3> leftToRight;
    };
    NotifyWindow(const NotifyContext &context, int clientHeight, const Answers &answers, QWidget *parent);

    const NotifyContext &context() const { return m_context; }

    // sLabel1, sLabel2 and the hidden fields, as the due-task dispatcher gives them.
    void fillTask(const std::string &ttop, const std::string &ttype, const std::string &ttime,
        const std::string &tid, const std::string &txh);
    // Application-modal, above every window, the newest popup on top, without
    // taking the input focus from what the user is typing in; returns at once.
    void showOnTop();

    bool isOneTime() const;
    // sLabel1 without its four-character tag "[" kind "]".
    std::string title() const;
    // Starts the sound on MediaPlayer1 when its file exists; a missing file
    // leaves it silent. True when it was started.
    bool startSound(const std::string &soundFile);

    // Marks the task of Edit1 expired and reloads the upcoming grid. False when
    // either failed (nothing shown).
    bool expireTask();

    using Insert = std::int64_t (tockly::TaskTable::*)(const tockly::TaskRecord &);
    // "延时": a one-time task is expired (a failure is passed over), then the
    // copy made for the moment of the selected delay is inserted and the
    // upcoming grid reloaded. False when the insert failed.
    bool snooze(const std::function<tockly::TaskRecord(const tockly::DateTime &moment)> &copyAt, Insert insert);

    // Escape closes the window as its close button does.
    void reject() override;
    // Closing hides the window (or destroys it, when it is made to); what an
    // answer or the close button means is the window's own business.
    void closeEvent(QCloseEvent *event) override;

private:
    const NotifyContext m_context;
};
