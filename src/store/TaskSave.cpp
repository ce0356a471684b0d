#include "store/TaskSave.h"

#include <optional>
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

// Whether a one-time lunar task saved at `now` still rings. Its date is a
// lunar month and day written with the Gregorian year of the day it rings
// on, which is how the scan finds it: the day of that year, from today on,
// whose lunar date text reads as the task's date. Today's own text is no
// measure: in January the lunar twelfth month's "2027-12-03" comes before a
// task of the first month ("2027-01-15") that rings in February.
std::optional<TaskSaveResult> LunarOnceRefusal(const Task &task, const DateTime &now)
{
    const Date date = *task.date;
    const std::string text = FormatDate(date);
    bool todayTooLate = false;
    if (date.year >= now.date.year) {
        const Date from = date.year == now.date.year ? now.date : Date{date.year, 1, 1};
        const std::int64_t last = DaysFromCivil(Date{date.year, 12, 31});
        for (std::int64_t day = DaysFromCivil(from); day <= last; ++day) {
            const Date candidate = CivilFromDays(day);
            // A day whose lunar date reads as no date (the second month's
            // 29th or 30th) or that is past the calendar table is no task's day.
            std::string lunarText;
            try {
                lunarText = GetLunarDateStr(candidate);
            } catch (const ConversionError &) {
                continue;
            }
            if (lunarText != text)
                continue;
            if (candidate != now.date || *task.time >= now.time)
                return std::nullopt;
            todayTooLate = true;
        }
    }
    return refused(todayTooLate ? kTimeTooEarly : kDateTooEarly);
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

    // Outside the calendar table a lunar task never rings.
    if (task.calendar == CalendarKind::Lunar && GetLunarMonthDay(now.date) == 0)
        return refused(kNoLunarDate, FormatDate(now.date) + " is outside the lunar calendar table");
    if (*task.repeat == Repeat::Once) {
        if (task.calendar == CalendarKind::Lunar) {
            if (std::optional<TaskSaveResult> refusal = LunarOnceRefusal(task, now))
                return *refusal;
        } else {
            if (*task.date < now.date)
                return refused(kDateTooEarly);
            // Every editor compares the whole moment: tomorrow morning is later than this afternoon.
            if (*task.date == now.date && *task.time < now.time)
                return refused(kTimeTooEarly);
        }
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
