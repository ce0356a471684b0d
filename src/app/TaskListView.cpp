#include "app/TaskListView.h"

#include <QMouseEvent>

TaskListView::TaskListView(QWidget *parent) : QTableView(parent) {}

void TaskListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClickedAnywhere();
}
