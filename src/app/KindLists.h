#pragma once

// The task lists of the main window's five kind pages: the status each shows
// (active or expired), their queries, the task a page's "修改" and "删除" act
// on, and the countdown list's time left. The window forwards its pages'
// controls and the engine's changes here.

#include <array>
#include <optional>

#include "store/Task.h"

struct TaskChange;
class MainWindowLayout;
class ReminderEngine;
class StandardErrorBox;
class TaskListModel;

class KindLists final {
public:
    KindLists(MainWindowLayout &layout, ReminderEngine &engine, StandardErrorBox &errorBox);
    KindLists(const KindLists &) = delete;
    KindLists &operator=(const KindLists &) = delete;

    // Every list with its active tasks; a failure leaves them empty, and the
    // editors then refuse to save.
    void loadActive();
    // Reloads kind list `kindNumber` (0..4) with `status` (0 active, 1
    // expired) and enables its "修改" and "删除" when it has a row. Throws
    // tockly::DatabaseError.
    void reload(int status, int kindNumber);
    // Runs a kind list's query again with the status it shows; buttons untouched.
    void reopen(int kindNumber);
    // Tasks were written: the lists of the kinds named read again. A failure
    // after this program's write goes to the error box; after another
    // process's write it leaves the list as it was, until the next change.
    void refresh(const TaskChange &change);
    // The list in its active view; a failure goes to the error box.
    void showActive(int kindNumber);
    // The page's status chooser: item 0 active, 1 expired.
    void statusChosen(int kindNumber, int item);

    // The task "修改" and "删除" act on: the row the user chose, else the
    // first; none in an empty list.
    std::optional<tockly::Task> currentTask(int kindNumber) const;
    // "删除" (no question) through the one writer; a failure goes to the error box.
    void deleteCurrent(int kindNumber);

    // The countdown list's time left. A row whose texts do not convert keeps
    // its text, the rows after it are still updated, and its failure shows once.
    void showTimeLeft();

    TaskListModel &list(int kindNumber) const;

private:
    int currentRow(int kindNumber) const;

    MainWindowLayout &m_layout;
    ReminderEngine &m_engine;
    StandardErrorBox &m_errorBox;
    // Each list's status (0 active, 1 expired): that of its last query.
    std::array<int, 5> m_status{};
};
