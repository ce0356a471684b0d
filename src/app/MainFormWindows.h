#pragma once

// The windows made after the main window, handed to it once they exist. A
// window that is not there (yet) leaves its menu item or button without effect.

#include <array>
#include <functional>

class QDialog;
class QWidget;
class TEditorForm;
class TOffHintForm;

struct MainFormWindows {
    QWidget *TodayForm{nullptr};  // the desktop note
    // The note's own save when it closes: its text to Config/Today.txt, then
    // its heights to section Height. Throws tockly::ConfigError naming the file.
    std::function<void()> saveNote;
    // The update check, run at the first showing on the 1st of a month.
    std::function<void()> updateCheck;
    QDialog *StylesetForm{nullptr};
    QDialog *SystemsetForm{nullptr};
    QDialog *ServerForm{nullptr};
    QDialog *AboutForm{nullptr};
    // The task editors by kind number (TodaysetForm, ClockForm, ExeForm, OffForm, TimeForm).
    std::array<TEditorForm *, 5> editors{};
    // The one shutdown warning of the run.
    TOffHintForm *OffHintForm{nullptr};
};
