#pragma once

// The windows made after the main window, handed to it once they exist. A
// window that is not there (yet) leaves its menu item or button without effect.

#include <array>
#include <functional>

class QDialog;
class QWidget;
class TaskEditor;
class ShutdownWarning;

struct AttachedWindows {
    QWidget *note{nullptr};  // the desktop note
    // The note's own save when it closes: its text to Config/Today.txt, then
    // its heights to section Height. Throws tockly::ConfigError naming the file.
    std::function<void()> saveNote;
    // The update check, run at the first showing on the 1st of a month and
    // by "检查更新"; a start while a check runs is ignored.
    std::function<void()> updateCheck;
    // The web panel of a reminder popup or the shutdown warning (its host
    // panel), shown at each showing of the window.
    std::function<void(QWidget *host)> showWebPanel;
    // The dialogs, each made when first asked for.
    std::function<QDialog *()> skinChooser;
    std::function<QDialog *()> systemSettings;
    std::function<QDialog *()> feedback;
    std::function<QDialog *()> about;
    // The page "日历同步", a window of its own, made when first asked for.
    std::function<QWidget *()> calendarSync;
    // The task editor of a kind number (TodaysetForm, ClockForm, ExeForm,
    // OffForm, TimeForm), made when first asked for; none when not given.
    std::function<TaskEditor *(int kindNumber)> editor;
    // The one shutdown warning of the run, made when first asked for.
    std::function<ShutdownWarning *()> shutdownWarning;
};
