#pragma once

// The window "错过的提醒": the tasks that came due while nobody looked (the
// program closed, the machine asleep, the clock set forward), newest first,
// each with its heading, due moment and memo. A one-time reminder can be
// answered "完成" here as in its popup; programs and shutdowns are listed
// greyed without answers, they never act late. One window for the run: what
// is missed while it is open is added to it.

#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>

#include "notify/NotifyContext.h"
#include "scheduler/MissedReminders.h"

class QPushButton;
class QScrollArea;

class MissedRemindersWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MissedRemindersWindow)

public:
    MissedRemindersWindow(const NotifyContext &context, QWidget *parent);

    // Puts the missed tasks (newest first) above those listed; a task listed
    // already moves up with its count added. A closed window opens on top
    // with the reminder sound, once; nothing missed changes nothing.
    void add(const std::vector<tockly::MissedReminder> &missed, const std::string &soundFile);

    // What is listed, top to bottom.
    const std::vector<tockly::MissedReminder> &entries() const { return m_entries; }
    // The "完成" of entry `index`, or nullptr when it has none.
    QPushButton *doneButton(int index) const;

    QPushButton *const closeButton;  // "知道了"

protected:
    void reject() override;
    // Closing hides the window and stops its sound; the entries go with it.
    void closeEvent(QCloseEvent *event) override;

private:
    // Builds the list anew from m_entries.
    void showEntries();
    QWidget *entryWidget(const tockly::MissedReminder &entry);
    // Expires the one-time task of the entry, reloads the grid and its kind's list.
    void onDone(std::int64_t id);

    const NotifyContext m_context;
    QScrollArea *const m_scroll;
    std::vector<tockly::MissedReminder> m_entries;
    std::vector<QPushButton *> m_doneButtons;  // by entry; nullptr for none
};
