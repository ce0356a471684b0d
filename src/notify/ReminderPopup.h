#pragma once

// The reminder popup "Tockly2011提醒你" of a schedule reminder, an alarm or a
// countdown: a new one for every reminder, several open at once, each
// destroyed when it closes. Answers: "完成", "修改", "延时".

#include <string>

#include "notify/NotifyWindow.h"

class QPushButton;

class ReminderPopup final : public NotifyWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReminderPopup)

public:
    ReminderPopup(const NotifyContext &context, QWidget *parent);

    // The due task: its heading, date kind and due text, memoLabel the memo.
    void fill(const tockly::Task &task);

    // Made ready, hidden, before a reminder's second; fill() and
    // showReminder() then show it at once.
    using NotifyWindow::prepareHidden;

    // Starts the reminder sound on reminderPlayer when its file exists, then
    // shows the popup modally on top without waiting for it, or (not
    // `onScreen`) keeps it hidden for the answers of its desktop notice.
    void showReminder(const std::string &soundFile, bool onScreen);

    QPushButton *const doneButton;    // "完成"
    QPushButton *const changeButton;  // "修改"

    void onDone();
    void onChange();
    void onSnooze();

signals:
    // "修改": the stored task, to be opened in its kind's editor; the popup has closed.
    void changeRequested(const tockly::Task &task);
};
