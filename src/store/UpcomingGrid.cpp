#include "store/UpcomingGrid.h"

#include <string>

#include "store/TaskTable.h"

namespace tockly {

namespace {

const UpcomingRow kEmptyRow{};

UpcomingRow rowOf(const TaskRecord &task)
{
    UpcomingRow row;
    row.cells[kTitleColumn] = "[" + task.tasktype + "]" + task.taskname;
    row.cells[kDueTextColumn] = task.tasktime;
    row.cells[kRepeatColumn] = task.xhtype;
    row.cells[kMemoColumn] = task.taskmemo;
    row.cells[kTimeColumn] = task.tasktemptime;
    row.cells[kIdColumn] = std::to_string(task.id);
    row.cells[kKindColumn] = task.tasktype;
    row.cells[kDateKindColumn] = task.tasktimetype;
    row.cells[kDateColumn] = task.taskdate;
    row.cells[kRunModeColumn] = task.Exetype;
    return row;
}

}  // namespace

UpcomingGrid::UpcomingGrid()
{
    clear();
}

// Header row plus one empty task row, the look of a grid without tasks.
void UpcomingGrid::clear()
{
    m_rows.assign(2, UpcomingRow{});
    m_rows[0].cells[kTitleColumn] = " 任务名称";
    m_rows[0].cells[kDueTextColumn] = " 到期时间";
}

void UpcomingGrid::AddMaingrid(TaskTable &table)
{
    std::vector<TaskRecord> active;
    try {
        active = table.ActiveTasks();
    } catch (const DatabaseError &) {
        // The old rows may name tasks that no longer exist: show none, not stale ones.
        Fill({});
        throw;
    }
    Fill(active);
}

void UpcomingGrid::Fill(const std::vector<TaskRecord> &activeNewestFirst)
{
    clear();
    if (!activeNewestFirst.empty()) {
        m_rows.resize(1);
        m_rows.reserve(activeNewestFirst.size() + 1);
        for (const TaskRecord &task : activeNewestFirst)
            m_rows.push_back(rowOf(task));
    }
    m_upcomingCount = static_cast<int>(activeNewestFirst.size());
    if (m_reloadListener)
        m_reloadListener();
}

const UpcomingRow &UpcomingGrid::row(int number) const
{
    if (number < 0 || number >= rowCount())
        return kEmptyRow;
    return m_rows[static_cast<std::size_t>(number)];
}

}  // namespace tockly
