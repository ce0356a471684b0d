#pragma once

// The first half of reading one typed line: the time words found in it, each
// kept with the words as typed (for the messages), and what is left, the
// title. No clock is read here; QuickEntryReader turns the words into moments.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quickentry/QuickEntryWords.h"
#include "store/Task.h"

namespace tockly::quickentry {

// An hour of the clock as said. Bare: said with "点" or "at" and no part of
// the day, so that 1..11 may be a morning or an afternoon hour.
struct ClockSaid {
    int hour{0};
    int minute{0};
    int second{0};
    bool bare{false};
};

// A day as said.
struct DateSaid {
    enum class Form {
        DayOffset,   // days from today ("明天", "3天后")
        Weekday,     // a weekday, this week's next one or next week's ("周五", "下周五")
        MonthDay,    // a month and day, maybe with a year ("12月25日", "明年1月1日", "2027-03-01")
        DayOfMonth,  // a day of a month ("15号", "下个月1号")
        Lunar,       // a lunar day, maybe of a month ("农历八月十五", "农历初一", "除夕")
    };
    Form form{Form::DayOffset};
    int days{0};                       // DayOffset
    int weekday{0};                    // Weekday: 1 Sunday .. 7 Saturday
    bool nextWeek{false};              // Weekday
    std::optional<int> year;           // MonthDay
    int yearsAhead{0};                 // MonthDay: "明年" 1, "后年" 2
    std::optional<int> monthsAhead;    // DayOfMonth: "下个月" 1; none: the next such day
    int month{0};                      // MonthDay; Lunar: 0 when only the day is said
    int day{0};                        // MonthDay, DayOfMonth, Lunar
    bool newYearsEve{false};           // Lunar: "除夕", the last day of the twelfth month
};

template <typename Value> struct Said {
    Value value;
    std::string words;  // as typed
};

struct QuickEntryParts {
    std::optional<Said<std::int64_t>> wait;  // seconds from now ("10分钟后")
    std::optional<Said<DateSaid>> date;
    std::optional<Said<const PeriodWord *>> period;
    std::optional<Said<ClockSaid>> clock;
    std::optional<Said<Repeat>> repeat;
    std::optional<Said<TaskKind>> kind;
    std::string title;  // what is left, blanks as typed
    std::string error;  // the first word said twice or out of range; empty when none
};

// Reads the words of `text` (any bytes). Time words said twice ("明天后天")
// and numbers out of every range ("13月") are an error.
QuickEntryParts ScanQuickEntry(std::string_view text);

}  // namespace tockly::quickentry
