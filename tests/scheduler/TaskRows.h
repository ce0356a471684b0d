#pragma once

// Building task records and upcoming-grid rows for scheduler tests.

#include <cstdint>
#include <string>
#include <vector>

#include "store/TaskRecord.h"
#include "store/TaskRow.h"
#include "store/UpcomingGrid.h"

namespace tockly::test {

// The texts the recurrence rules read, in the order the editors pick them.
struct RuleTexts {
    const char *kind;
    const char *calendar;
    const char *repeat;
    const char *time;
    const char *date;
};

inline TaskRecord MakeTask(std::int64_t id, const RuleTexts &texts, std::string memo = {}, std::string runMode = {})
{
    TaskRecord task;
    task.id = id;
    task.kind = texts.kind;
    task.title = "任务" + std::to_string(id);
    task.memo = std::move(memo);
    task.date = texts.date;
    task.dueText = std::string{texts.date} + " " + texts.time;
    task.calendar = texts.calendar;
    task.repeat = texts.repeat;
    task.time = texts.time;
    task.runMode = std::move(runMode);
    return task;
}

// The tasks the rows read as.
inline std::vector<Task> TasksOf(const std::vector<TaskRecord> &rows)
{
    std::vector<Task> tasks;
    for (const TaskRecord &row : rows)
        tasks.push_back(TaskFromRecord(row));
    return tasks;
}

inline UpcomingRow MakeRow(const RuleTexts &texts)
{
    UpcomingGrid grid;
    grid.Fill({TaskFromRecord(MakeTask(1, texts))});
    return grid.row(1);
}

}  // namespace tockly::test
