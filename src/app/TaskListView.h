#pragma once

// The grid of a kind list: a double-click anywhere in it, on a row or on the
// empty space below the last one, or Enter asks for the current task to be
// changed.

#include <QTableView>

class TaskListView final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskListView)

public:
    explicit TaskListView(QWidget *parent);

signals:
    void doubleClickedAnywhere();
    void enterPressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
