#pragma once

// The five task kinds, numbered as the kind lists number them.

#include <array>
#include <optional>
#include <string_view>

namespace tockly {

struct TaskKind {
    int number;
    std::string_view tasktype;       // stored text
    std::string_view page;           // page caption of its list
    std::string_view newCaption;     // editor caption for a new task
    std::string_view changeCaption;  // editor caption for a change
};

inline constexpr std::array<TaskKind, 5> kTaskKinds{{
    {0, "日程", "今日日程", "新建日程任务", "修改日程任务"},
    {1, "闹钟", "闹钟任务", "新建闹钟任务", "修改闹钟任务"},
    {2, "程序", "执行程序", "新建执行程序", "修改执行程序"},
    {3, "关机", "定时关机", "新建关机任务", "修改关机任务"},
    {4, "计时", "倒计时器", "新建倒计时任务", "修改倒计时任务"},
}};

std::optional<TaskKind> KindByNumber(int number);
std::optional<TaskKind> KindByType(std::string_view tasktype);

}  // namespace tockly
