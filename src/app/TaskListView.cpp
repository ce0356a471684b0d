/*
 * Turns a left double-click and a plain Enter into signals; all else keeps the table's own
 * handling.
 */
#include "app/TaskListView.h"

#include <QKeyEvent>
#include <QMouseEvent>

TaskListView::TaskListView(QWidget *parent) : QTableView(parent) {}

void TaskListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Runs the table's handling first; the signal follows whether or not a cell was hit.
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClickedAnywhere();
}

void TaskListView::keyPressEvent(QKeyEvent *event)
{
    // Ignores the keypad modifier so keypad Enter counts; Enter never reaches the table.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emit enterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}
