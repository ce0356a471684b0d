#pragma once

// The words the quick entry reads, as tables: relative days, parts of the
// day, weekdays, units of a wait, repeats, kinds, fillers, month names, in
// Chinese and in English. The reader (QuickEntryScan) only walks them.

#include <array>
#include <optional>
#include <string_view>

#include "lunar/DateText.h"
#include "store/Task.h"

namespace tockly::quickentry {

// A part of the day: how an hour said with it becomes an hour of the clock.
struct PeriodWord {
    std::string_view word;
    TimeOfDay plain;  // the moment when no hour is said ("下午开会")
    int addTwelveUpTo;  // hours 1..addTwelveUpTo said with it are afternoon hours (+12)
    int twelveIs;       // what "12" means: 0, 12 or 24 (midnight, the next day)
    int earliest;       // the hours of the clock it allows, after the above
    int latest;         // 24: midnight at the end of the day
};

inline constexpr auto kPeriods = std::to_array<PeriodWord>({
    {"凌晨", {5, 0, 0}, 0, 0, 0, 6},
    {"清晨", {7, 0, 0}, 0, 12, 4, 12},
    {"早上", {8, 0, 0}, 0, 12, 4, 12},
    {"早晨", {8, 0, 0}, 0, 12, 4, 12},
    {"上午", {9, 0, 0}, 0, 12, 0, 12},
    {"中午", {12, 0, 0}, 5, 12, 11, 14},
    {"下午", {15, 0, 0}, 11, 12, 12, 23},
    {"傍晚", {18, 0, 0}, 11, 12, 16, 20},
    {"晚上", {20, 0, 0}, 11, 24, 17, 24},
    {"夜里", {22, 0, 0}, 11, 24, 18, 24},
    {"夜间", {22, 0, 0}, 11, 24, 18, 24},
    {"am", {9, 0, 0}, 0, 0, 0, 11},
    {"pm", {15, 0, 0}, 11, 12, 12, 23},
    {"morning", {9, 0, 0}, 0, 12, 0, 12},
    {"afternoon", {15, 0, 0}, 11, 12, 12, 23},
    {"evening", {20, 0, 0}, 11, 24, 17, 24},
    {"noon", {12, 0, 0}, 5, 12, 11, 14},
});

// A day counted from today, with the part of the day some of them carry.
struct DayWord {
    std::string_view word;
    int offset;
    std::optional<std::string_view> period;  // a word of kPeriods
};

// Longest first where one begins another ("大后天", "后天").
inline constexpr auto kDays = std::to_array<DayWord>({
    {"大后天", 3, {}},
    {"后天", 2, {}},
    {"今天", 0, {}},
    {"今日", 0, {}},
    {"明天", 1, {}},
    {"明日", 1, {}},
    {"昨天", -1, {}},
    {"前天", -2, {}},
    {"今晚", 0, "晚上"},
    {"今早", 0, "早上"},
    {"明早", 1, "早上"},
    {"明晚", 1, "晚上"},
    {"today", 0, {}},
    {"tomorrow", 1, {}},
    {"tonight", 0, "evening"},
    {"yesterday", -1, {}},
    {"tmr", 1, {}},
    {"今夜", 0, "夜里"},
});

// Weekdays as DayOfWeek counts them (1 Sunday .. 7 Saturday).
struct NameValue {
    std::string_view word;
    int value;
};

// Said after 周, 星期, 礼拜.
inline constexpr auto kChineseWeekdays = std::to_array<NameValue>({
    {"一", 2}, {"二", 3}, {"三", 4}, {"四", 5}, {"五", 6}, {"六", 7}, {"日", 1}, {"天", 1},
});
inline constexpr auto kWeekWords = std::to_array<std::string_view>({"星期", "礼拜", "周", "週"});
inline constexpr auto kEnglishWeekdays = std::to_array<NameValue>({
    {"monday", 2}, {"tuesday", 3}, {"wednesday", 4}, {"thursday", 5}, {"friday", 6}, {"saturday", 7},
    {"sunday", 1}, {"mon", 2}, {"tues", 3}, {"tue", 3}, {"wed", 4}, {"thurs", 5}, {"thu", 5}, {"fri", 6},
    {"sat", 7}, {"sun", 1}, {"weds", 4},
});

// English months and their short names.
inline constexpr auto kEnglishMonths = std::to_array<NameValue>({
    {"january", 1}, {"february", 2}, {"march", 3}, {"april", 4}, {"may", 5}, {"june", 6},
    {"july", 7}, {"august", 8}, {"september", 9}, {"october", 10}, {"november", 11}, {"december", 12},
    {"jan", 1}, {"feb", 2}, {"mar", 3}, {"apr", 4}, {"jun", 6}, {"jul", 7},
    {"aug", 8}, {"sept", 9}, {"sep", 9}, {"oct", 10}, {"nov", 11}, {"dec", 12},
});

// The unit of a wait ("10分钟后", "in 2 hours"); days and weeks move the
// date, shorter units the moment itself.
struct UnitWord {
    std::string_view word;
    int seconds;
    bool movesDate;
};

inline constexpr auto kUnits = std::to_array<UnitWord>({
    {"秒钟", 1, false}, {"秒", 1, false}, {"分钟", 60, false}, {"分", 60, false},
    {"小时", 3600, false}, {"钟头", 3600, false}, {"天", 86400, true}, {"星期", 604800, true},
    {"周", 604800, true}, {"礼拜", 604800, true},
    {"seconds", 1, false}, {"second", 1, false}, {"secs", 1, false}, {"sec", 1, false},
    {"minutes", 60, false}, {"minute", 60, false}, {"mins", 60, false}, {"min", 60, false},
    {"hours", 3600, false}, {"hour", 3600, false}, {"hrs", 3600, false}, {"days", 86400, true},
    {"day", 86400, true}, {"weeks", 604800, true}, {"week", 604800, true},
});
inline constexpr auto kAfterWords = std::to_array<std::string_view>({"以后", "之后", "后"});

struct RepeatWord {
    std::string_view word;
    Repeat repeat;
};

inline constexpr auto kRepeats = std::to_array<RepeatWord>({
    {"每个小时", Repeat::Hourly}, {"每小时", Repeat::Hourly}, {"每天", Repeat::Daily}, {"每日", Repeat::Daily},
    {"天天", Repeat::Daily}, {"每个星期", Repeat::Weekly}, {"每星期", Repeat::Weekly}, {"每礼拜", Repeat::Weekly},
    {"每周", Repeat::Weekly}, {"每个月", Repeat::Monthly}, {"每月", Repeat::Monthly}, {"每年", Repeat::Yearly},
    {"every hour", Repeat::Hourly}, {"hourly", Repeat::Hourly}, {"every day", Repeat::Daily},
    {"everyday", Repeat::Daily}, {"daily", Repeat::Daily}, {"every week", Repeat::Weekly},
    {"weekly", Repeat::Weekly}, {"every month", Repeat::Monthly}, {"monthly", Repeat::Monthly},
    {"every year", Repeat::Yearly}, {"yearly", Repeat::Yearly},
});

struct KindWord {
    std::string_view word;
    TaskKind kind;
};

inline constexpr auto kKinds = std::to_array<KindWord>({
    {"倒计时", TaskKind::Countdown}, {"闹钟", TaskKind::Alarm}, {"关机", TaskKind::Shutdown},
    {"alarm", TaskKind::Alarm}, {"shutdown", TaskKind::Shutdown}, {"shut down", TaskKind::Shutdown},
    {"countdown", TaskKind::Countdown},
});

// Words that ask for a reminder and are no part of its title. Longest first.
inline constexpr auto kFillers = std::to_array<std::string_view>({
    "remind me to", "remind me", "please", "提醒一下", "提醒我", "通知我", "叫我", "记得", "帮我", "提醒", "请", "别忘了",
});

// Lunar months by name; other months are a numeral and "月".
inline constexpr auto kLunarMonthNames = std::to_array<NameValue>({{"正月", 1}, {"冬月", 11}, {"腊月", 12}});
inline constexpr auto kLunarWords = std::to_array<std::string_view>({"农历", "阴历"});
// The last day of the twelfth lunar month.
inline constexpr std::string_view kNewYearsEve = "除夕";

// The parts of a day's name in the readings.
inline constexpr auto kWeekdayNames = std::to_array<std::string_view>({"周日", "周一", "周二", "周三", "周四", "周五", "周六"});

// Digits of Chinese numerals; 十, 廿 and 百 multiply.
inline constexpr auto kChineseDigits = std::to_array<NameValue>({
    {"零", 0}, {"〇", 0}, {"一", 1}, {"二", 2}, {"两", 2}, {"三", 3}, {"四", 4}, {"五", 5}, {"六", 6}, {"七", 7}, {"八", 8}, {"九", 9},
});

// The part of the day of this word; nullptr when none is.
constexpr const PeriodWord *FindPeriod(std::string_view word)
{
    for (const PeriodWord &period : kPeriods)
        if (period.word == word)
            return &period;
    return nullptr;
}

}  // namespace tockly::quickentry
