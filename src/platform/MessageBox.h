#pragma once

// Every message box of the program goes through here, so that tests can read
// the text shown instead of blocking on a dialog.

#include <functional>

#include <QString>

class QWidget;

namespace platform {

class MessageBox final {
public:
    // A message with one OK button, titled "Tockly2011". Returns when answered.
    static void ShowMessage(QWidget *parent, const QString &text);
    // An error box that waits for its "确定".
    static void ShowError(QWidget *parent, const QString &text);
    // An error box that returns at once and stays open beside the program
    // until answered, for reports made inside timer handlers: a box that
    // waited there would stop the timer. The box, or nullptr when recorded.
    static QWidget *ShowErrorWithoutWaiting(QWidget *parent, const QString &text);
    // Which answer Enter gives.
    enum class Preferred { Yes, No };
    // A question with "是" and "否"; true when answered "是". Enter answers
    // `preferred`; Escape and the close button answer "否".
    static bool Ask(QWidget *parent, const QString &question, Preferred preferred = Preferred::Yes);

    // Tests: every message goes to `recorder` instead of a dialog; an empty
    // function restores the dialogs.
    static void setRecorder(std::function<void(const QString &text)> recorder);
    // Tests: a question is recorded too and answered by `answer`.
    static void setAnswerer(std::function<bool()> answer);
};

}  // namespace platform
