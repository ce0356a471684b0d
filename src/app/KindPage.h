#pragma once

// The main window's page of one task kind: its status chooser ("有效任务" or
// "过期任务"), "新建", "修改" and "删除", the grid of its task list, the
// description, and the host of its web panel. What sets the five pages apart
// comes from the kind table; the page reads its list through the reader it
// is given and says by its signals what the user asked for. Its controls are
// made when the page is first brought to the front: the window shows sooner,
// with fewer widgets to style. The page, its list and its web panel's host exist from the start.

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "store/Task.h"
#include "store/TaskKinds.h"

class QComboBox;
class QPushButton;
class TaskListModel;
class TaskListView;

class KindPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KindPage)

public:
    // The list of `status` (0 active, 1 expired) of the page's kind, newest
    // first. Throws tockly::DatabaseError.
    using ListReader = std::function<std::vector<tockly::Task>(int status)>;

    KindPage(tockly::TaskKind kind, ListReader read, QWidget *parent = nullptr);

    tockly::TaskKind kind() const { return m_kind; }
    // The list's rows; the countdown page's time left is written into its column.
    TaskListModel &list() const { return *m_list; }

    // Reads the list with `status` (0 active, 1 expired) and enables "修改"
    // and "删除" when it has a row. Throws tockly::DatabaseError.
    void load(int status);
    // Reads the list again with the status it shows; buttons untouched. Throws tockly::DatabaseError.
    void reopen();
    // The task "修改" and "删除" act on: the row the user chose, else the
    // first; none in an empty list.
    std::optional<tockly::Task> currentTask() const;
    // The countdown list's column of the time left; none on the other pages.
    std::optional<int> timeLeftColumn() const;
    // The page came to the front: its controls are made the first time.
    void opened();

signals:
    // "新建".
    void addRequested();
    // "修改", a double click or Enter on the grid.
    void changeRequested(const tockly::Task &task);
    // "删除" (no question).
    void deleteRequested(const tockly::Task &task);
    // "桌面悬浮" (the schedule page's).
    void noteRequested();
    // The chooser's list could not be read.
    void failed(const QString &message);

private:
    void buildControls();
    void onStatusChosen(int item);
    void updateRowButtons();
    void askToChange();

    const tockly::TaskKind m_kind;
    const ListReader m_read;
    TaskListModel *const m_list;  // a child
    int m_status{0};              // that of the last query
    // Made when the page is first opened.
    QComboBox *m_chooser{nullptr};
    QPushButton *m_add{nullptr};
    QPushButton *m_edit{nullptr};
    QPushButton *m_delete{nullptr};
    TaskListView *m_grid{nullptr};
};
