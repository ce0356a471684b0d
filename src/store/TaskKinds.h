#pragma once

// The one table of what sets the five task kinds apart. Every layer reads
// it; a sixth kind is a row here (and an enumerator of TaskKind).

#include <array>
#include <optional>
#include <string_view>

#include "store/Task.h"

namespace tockly {

// What a due task of the kind does.
enum class DueAction {
    Reminder,  // the reminder popup and the reminder sound
    Shutdown,  // the shutdown warning and the shutdown sound
    Program,   // the shell opens the task's file
};

// What the task's memo holds.
enum class MemoUse {
    Memo,         // the memo as typed
    ProgramPath,  // the file a program task opens
    None,         // nothing is stored
};

constexpr unsigned RepeatBit(Repeat repeat)
{
    return 1U << static_cast<unsigned>(repeat);
}

inline constexpr unsigned kEveryRepeat = RepeatBit(Repeat::Once) | RepeatBit(Repeat::Hourly)
    | RepeatBit(Repeat::Daily) | RepeatBit(Repeat::Weekly) | RepeatBit(Repeat::Monthly) | RepeatBit(Repeat::Yearly);

struct KindDescriptor {
    TaskKind kind;
    std::string_view storedName;     // the text of tasktype
    std::string_view pageCaption;    // the caption of its list's page
    std::string_view homeCaption;    // the caption of its quick-create button on the home page
    std::string_view newCaption;     // the editor's caption for a new task
    std::string_view changeCaption;  // the editor's caption for a change
    unsigned repeats;                // RepeatBit of each repeat the editor offers and the scan lets come due
    DueAction whenDue;
    MemoUse memo;
    bool shownLate;  // missed while nobody looked: shown late, else only listed (never run late)
};

// In the order of the kind lists (TaskKind's values).
inline constexpr std::array<KindDescriptor, 5> kTaskKinds{{
    {TaskKind::Schedule, "日程", "今日日程", "日程提醒", "新建日程任务", "修改日程任务", kEveryRepeat,
        DueAction::Reminder, MemoUse::Memo, true},
    {TaskKind::Alarm, "闹钟", "闹钟任务", "闹钟任务", "新建闹钟任务", "修改闹钟任务", kEveryRepeat,
        DueAction::Reminder, MemoUse::Memo, true},
    {TaskKind::Program, "程序", "执行程序", "执行程序", "新建执行程序", "修改执行程序", kEveryRepeat,
        DueAction::Program, MemoUse::ProgramPath, false},
    {TaskKind::Shutdown, "关机", "定时关机", "定时关机", "新建关机任务", "修改关机任务", kEveryRepeat,
        DueAction::Shutdown, MemoUse::None, false},
    {TaskKind::Countdown, "计时", "倒计时器", "倒计时", "新建倒计时任务", "修改倒计时任务",
        RepeatBit(Repeat::Once) | RepeatBit(Repeat::Daily), DueAction::Reminder, MemoUse::Memo, true},
}};

const KindDescriptor &Describe(TaskKind kind);

// The kind whose list has this number (0..4), or whose stored name this is.
std::optional<TaskKind> KindFromNumber(int number);
std::optional<TaskKind> KindFromStoredName(std::string_view storedName);

constexpr int KindNumber(TaskKind kind)
{
    return static_cast<int>(kind);
}

bool AllowsRepeat(TaskKind kind, Repeat repeat);

}  // namespace tockly
