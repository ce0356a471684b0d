#pragma once

// The contents of one kind list: the tasks of its last query, in the query's
// order, under the columns of its grid. The countdown list has a column bound
// to no field ("剩余时间") that its timer writes.

#include <span>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

#include "store/Task.h"

struct TaskListColumn {
    const char *header;  // empty: no header text
    int width;           // pixels
    // The task's field shown, or nullptr for a column bound to no field.
    std::string (*field)(const tockly::Task &task);
    // Read by the program only (the countdown timer): never shown, never
    // reached by the keyboard.
    bool hidden{false};
};

class TaskListModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskListModel)

public:
    TaskListModel(std::span<const TaskListColumn> columns, QObject *parent);

    // The columns of the schedule, alarm, run-program and shutdown lists.
    static std::span<const TaskListColumn> StandardColumns();
    // The countdown list: the standard columns, "剩余时间", then id, xhtype,
    // tasktemptime and taskdate without headers.
    static std::span<const TaskListColumn> CountdownColumns();

    // A new query result; the texts of unbound columns start empty.
    void setTasks(std::vector<tockly::Task> tasks);
    const std::vector<tockly::Task> &tasks() const { return m_tasks; }
    const tockly::Task &task(int row) const { return m_tasks.at(static_cast<std::size_t>(row)); }

    // Text of a column bound to no field.
    void setUnboundText(int row, int column, const QString &text);

    std::span<const TaskListColumn> columns() const { return m_columns; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::span<const TaskListColumn> m_columns;
    std::vector<tockly::Task> m_tasks;
    std::vector<QStringList> m_unboundTexts;  // by row, then column
};
