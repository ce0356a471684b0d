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
    // The standard error box for errors that reach the event loop.
    static void ShowError(QWidget *parent, const QString &text);

    // Tests: every message goes to `recorder` instead of a dialog; an empty
    // function restores the dialogs.
    static void setRecorder(std::function<void(const QString &text)> recorder);
};

}  // namespace platform
