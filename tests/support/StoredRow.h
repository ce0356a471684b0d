#pragma once

// A task read from the table as the texts of its row, for tests that check
// what was stored to the letter.

#include <optional>
#include <vector>

#include "store/Task.h"
#include "store/TaskRecord.h"
#include "store/TaskRow.h"

namespace tockly::test {

inline TaskRecord StoredRow(const Task &task)
{
    TaskRecord row = RecordFromTask(task);
    row.memo = task.memo;  // as read, also in a kind that stores none
    return row;
}

inline std::optional<TaskRecord> StoredRow(const std::optional<Task> &task)
{
    if (!task)
        return std::nullopt;
    return StoredRow(*task);
}

inline std::vector<TaskRecord> StoredRows(const std::vector<Task> &tasks)
{
    std::vector<TaskRecord> rows;
    for (const Task &task : tasks)
        rows.push_back(StoredRow(task));
    return rows;
}

}  // namespace tockly::test
