#pragma once

// Building task records and upcoming-grid rows for scheduler tests.

#include <cstdint>
#include <string>

#include "store/TaskRecord.h"
#include "store/UpcomingGrid.h"

namespace tockly::test {

// The texts the recurrence rules read, in the order the editors pick them.
struct RuleTexts {
    const char *tasktype;
    const char *tasktimetype;
    const char *xhtype;
    const char *tasktemptime;
    const char *taskdate;
};

inline TaskRecord MakeTask(std::int64_t id, const RuleTexts &texts, std::string memo = {}, std::string runMode = {})
{
    TaskRecord task;
    task.id = id;
    task.tasktype = texts.tasktype;
    task.taskname = "任务" + std::to_string(id);
    task.taskmemo = std::move(memo);
    task.taskdate = texts.taskdate;
    task.tasktime = std::string{texts.taskdate} + " " + texts.tasktemptime;
    task.tasktimetype = texts.tasktimetype;
    task.xhtype = texts.xhtype;
    task.tasktemptime = texts.tasktemptime;
    task.Exetype = std::move(runMode);
    return task;
}

inline UpcomingRow MakeRow(const RuleTexts &texts)
{
    UpcomingGrid grid;
    grid.Fill({MakeTask(1, texts)});
    return grid.row(1);
}

}  // namespace tockly::test
