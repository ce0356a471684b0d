#include "store/TaskSave.h"

#include <stdexcept>

#include "lunar/DateCn.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"

namespace tockly {

namespace {

constexpr const char *kNoDatabase = "数据库连接失败!";
constexpr const char *kEmptyTitle = "任务名称不能为空";
constexpr const char *kDateTooEarly = "单次循环的闹钟日期必须大于现在日期";
constexpr const char *kTimeTooEarly = "单次循环的闹钟时间必须大于现在时间";
constexpr const char *kTitleTaken = "已存在相同的任务标题";
constexpr const char *kInsertFailed = "新建任务失败请重试";
constexpr const char *kUpdateFailed = "修改任务失败请重试";
constexpr const char *kNoLunarDate = "无法换算今天的农历日期";

TaskSaveResult refused(const char *message, std::string detail = {})
{
    return TaskSaveResult{false, 0, message, false, false, std::move(detail)};
}

TaskSaveResult databaseFailed(const char *message, std::string detail = {})
{
    TaskSaveResult result = refused(message, std::move(detail));
    result.databaseFailed = true;
    return result;
}

// The task as it is written: its typed fields only, active.
Task written(const Task &task, std::optional<std::int64_t> changing)
{
    Task row = task;
    row.id = changing.value_or(0);
    row.stored.reset();
    row.active = true;
    if (Describe(*task.kind).memo == MemoUse::None)
        row.memo.clear();
    if (*task.kind != TaskKind::Program)
        row.runMode.reset();
    else if (!row.runMode)
        row.runMode = RunMode::Normal;
    return row;
}

}  // namespace

TaskSaveResult SaveTask(
    const Task &task, std::optional<std::int64_t> changing, const DateTime &now, TaskTable *table)
{
    if (!task.kind || !task.date || !task.time || !task.repeat)
        throw std::invalid_argument("a task is saved with its kind, date, time and repeat");
    if (table == nullptr)
        return databaseFailed(kNoDatabase);
    if (task.title.empty()) {
        TaskSaveResult result = refused(kEmptyTitle);
        result.focusTitle = true;
        return result;
    }

    // A lunar task's date is a lunar month and day written as a date, so "today"
    // is today's lunar date text read the same way.
    Date today = now.date;
    if (task.calendar == CalendarKind::Lunar) {
        try {
            today = ReadDate(GetLunarDateStr(now.date));
        } catch (const ConversionError &error) {
            return refused(kNoLunarDate, error.what());
        }
    }
    if (*task.repeat == Repeat::Once) {
        if (*task.date < today)
            return refused(kDateTooEarly);
        // Every editor compares the whole moment: tomorrow morning is later than this afternoon.
        if (*task.date == today && *task.time < now.time)
            return refused(kTimeTooEarly);
    }

    Task row = written(task, changing);
    try {
        if (!changing) {
            if (table->TitleTaken(std::string(Describe(*task.kind).storedName), row.title))
                return refused(kTitleTaken);
            row.id = table->Insert(row);
        } else {
            table->Update(row);
        }
    } catch (const DatabaseError &error) {
        return databaseFailed(changing ? kUpdateFailed : kInsertFailed, error.what());
    }
    return TaskSaveResult{true, row.id, {}, false, false, {}};
}

}  // namespace tockly
