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

// How the kind's page of the main window looks: the names of its controls
// come from `prefix` ("Today" gives TodayStringGrid, TodayaddButton,
// TodayeditButton, TodaydelButton and the quick-create button TodayButton on
// "首页"); its chooser's and web panel host's names; where "新建" and "修改"
// stand; whether it has "桌面悬浮", which opens the desktop note; whether its
// grid scrolls; its description's lines.
struct KindPageLook {
    std::string_view prefix;
    std::string_view chooser;
    std::string_view webPanel;
    int addX;
    int editX;
    bool opensNote;
    bool scrollBars;
    std::string_view description;
};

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
    int tab;         // the page's place among the main window's pages, after "首页" (0)
    bool timeLeft;   // its list shows each task's time left, written every second
    KindPageLook page;
};

// In the order of the kind lists (TaskKind's values).
inline constexpr std::array<KindDescriptor, 5> kTaskKinds{{
    {TaskKind::Schedule, "日程", "今日日程", "日程提醒", "新建日程任务", "修改日程任务", kEveryRepeat,
        DueAction::Reminder, MemoUse::Memo, true, 1, false,
        {"Today", "sComboBox2", "sPanel10", 185, 266, true, true,
            " \n在此设置日程提醒，时间到后会\n自动弹出你设置的提醒内容，并\n播放提醒铃声，可点击桌面悬浮\n"
            "按钮打开桌面便签，此便签是订\n在桌面的，设置你喜欢的样式，\n在上面写下你的记事内容。"}},
    {TaskKind::Alarm, "闹钟", "闹钟任务", "闹钟任务", "新建闹钟任务", "修改闹钟任务", kEveryRepeat,
        DueAction::Reminder, MemoUse::Memo, true, 2, false,
        {"Clock", "sComboBox1", "sPanel17", 131, 240, false, false,
            " \n可利用闹钟任务创建多个特殊任\n务，如中国的传统农历生日，创\n建任务时勾选‘农历’，  则闹钟会\n"
            "在农历的当天提醒你，更多信息\n请到官方网站查询。"}},
    {TaskKind::Program, "程序", "执行程序", "执行程序", "新建执行程序", "修改执行程序", kEveryRepeat,
        DueAction::Program, MemoUse::ProgramPath, false, 4, false,
        {"Exe", "sComboBox3", "sPanel27", 131, 240, false, true,
            "\n可利用该功能为你的计算机设\n定多个任务计划，如10点自动\n启动QQ,22点农场收菜， 每月\n"
            "5号  15号运行杀毒软件杀毒 ，\n更多功能等待你的创造。"}},
    {TaskKind::Shutdown, "关机", "定时关机", "定时关机", "新建关机任务", "修改关机任务", kEveryRepeat,
        DueAction::Shutdown, MemoUse::None, false, 5, false,
        {"Off", "sComboBox4", "sPanel32", 131, 240, false, true,
            "\n可利用该功能为你的计算机设\n定多个时间的自动关机功能 ，\n节省电能开支，时尚低碳生活\n"
            "如每天中午12点休息，晚上\n22点睡觉等。"}},
    {TaskKind::Countdown, "计时", "倒计时器", "倒计时", "新建倒计时任务", "修改倒计时任务",
        RepeatBit(Repeat::Once) | RepeatBit(Repeat::Daily), DueAction::Reminder, MemoUse::Memo, true, 3, true,
        {"Time", "sComboBox5", "sPanel22", 131, 240, false, false,
            " \n倒计时功能，可以很方便地协助\n你做做需要临时精准计时的各项\n工作， 比如重大节日的倒计时，\n"
            "纪念日倒计时， 活动倒计时等，\n更多功能等待你的发掘。"}},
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
