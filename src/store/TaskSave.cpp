#include "store/TaskSave.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "lunar/DateCn.h"
#include "store/DueText.h"
#include "store/TaskKinds.h"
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

// How each editor saves its kind.
struct SaveRule {
    std::string_view tasktype;
    std::int64_t (TaskTable::*insert)(const TaskRecord &);
    void (TaskTable::*update)(const TaskRecord &);
    bool writesMemo;
    bool writesRunMode;
    bool timeCheckOnAnyDate;  // the schedule editor refuses an earlier time of day whatever the date
    bool onceOrDailyOnly;     // the countdown editor offers only "单次" and "每天"
};

constexpr std::array<SaveRule, 5> kSaveRules{{
    {"日程", &TaskTable::InsertReminder, &TaskTable::UpdateReminder, true, false, true, false},
    {"闹钟", &TaskTable::InsertReminder, &TaskTable::UpdateReminder, true, false, false, false},
    {"程序", &TaskTable::InsertProgram, &TaskTable::UpdateProgram, true, true, false, false},
    {"关机", &TaskTable::InsertShutdown, &TaskTable::UpdateShutdown, false, false, false, false},
    {"计时", &TaskTable::InsertReminder, &TaskTable::UpdateReminder, true, false, false, true},
}};

const KindDescriptor &kindOf(int kindNumber)
{
    const std::optional<TaskKind> kind = KindFromNumber(kindNumber);
    if (!kind)
        throw std::invalid_argument("task kind number " + std::to_string(kindNumber) + " is not one of 0 to 4");
    return Describe(*kind);
}

const SaveRule &ruleOf(const KindDescriptor &kind)
{
    return *std::ranges::find(kSaveRules, kind.storedName, &SaveRule::tasktype);
}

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

// The hidden id field holds a decimal integer; anything else names no task.
bool readId(std::string_view text, std::int64_t &id)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc{} && end == text.data() + text.size();
}

TaskRecord recordOf(const TaskEditorValues &values, const KindDescriptor &kind, const SaveRule &rule)
{
    TaskRecord record;
    record.tasktype = kind.storedName;
    record.taskname = values.title;
    if (rule.writesMemo)
        record.taskmemo = values.memo;
    record.taskdate = FormatDate(values.date);
    record.tasktemptime = FormatTime(values.time);
    record.tasktime = ComposeDueText(values.date, values.time, values.repeatCode);
    record.tasktimetype = values.lunar ? "农历" : "阳历";
    record.xhtype = std::to_string(values.repeatCode);
    if (rule.writesRunMode)
        record.Exetype = std::to_string(values.runMode);
    return record;
}

}  // namespace

TaskSaveResult SaveTask(const TaskEditorValues &values, const DateTime &now, TaskTable *table)
{
    const KindDescriptor &kind = kindOf(values.kindNumber);
    const SaveRule &rule = ruleOf(kind);
    if (table == nullptr)
        return databaseFailed(kNoDatabase);
    if (values.title.empty()) {
        TaskSaveResult result = refused(kEmptyTitle);
        result.focusTitle = true;
        return result;
    }

    // A lunar task's date is a lunar month and day written as a date, so "today"
    // is today's lunar date text read the same way.
    Date today = now.date;
    if (values.lunar) {
        try {
            today = ReadDate(GetLunarDateStr(now.date));
        } catch (const ConversionError &error) {
            return refused(kNoLunarDate, error.what());
        }
    }
    if (values.repeatCode == 1) {
        if (values.date < today)
            return refused(kDateTooEarly);
        if ((rule.timeCheckOnAnyDate || values.date == today) && values.time < now.time)
            return refused(kTimeTooEarly);
    }

    TaskRecord record = recordOf(values, kind, rule);
    const bool creating = values.caption == kind.newCaption;
    try {
        if (creating) {
            if (table->TitleTaken(record.tasktype, record.taskname))
                return refused(kTitleTaken);
            record.id = (table->*rule.insert)(record);
        } else {
            if (!readId(values.idText, record.id))
                return refused(kUpdateFailed, "'" + values.idText + "' is not a task id");
            (table->*rule.update)(record);
        }
    } catch (const DatabaseError &error) {
        return databaseFailed(creating ? kInsertFailed : kUpdateFailed, error.what());
    }
    return TaskSaveResult{true, record.id, {}, false, false, {}};
}

bool RepeatOffered(int kindNumber, int repeatCode)
{
    if (repeatCode < 1 || repeatCode > 6)
        return false;
    return !ruleOf(kindOf(kindNumber)).onceOrDailyOnly || repeatCode == 1 || repeatCode == 3;
}

}  // namespace tockly
