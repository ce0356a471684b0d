/*
 * Turns a task's picked date, time and repetition code into the due text that the lists show, with
 * one fixed pattern per code.
 */
#include "store/DueText.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace tockly {

namespace {

// Indexed by DayOfWeek - 1: Sunday first.
constexpr std::array<const char *, 7> kWeekdays{"每周日", "每周一", "每周二", "每周三", "每周四", "每周五", "每周六"};

std::string twoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::string ComposeDueText(const Date &date, const TimeOfDay &time, int code)
{
    switch (code) {
    case 1:
        return FormatDate(date) + " " + FormatTime(time);
    case 2:
        return "每小时 " + FormatClockFace(time);
    case 3:
        return "每天 " + FormatTime(time);
    case 4:
        // DayOfWeek counts from 1 for Sunday, so subtracting 1 gives the index. Thursday
        // 2011-11-03 is 5, which picks index 4.
        return std::string(kWeekdays[static_cast<std::size_t>(DayOfWeek(date) - 1)]) + " " + FormatTime(time);
    case 5:
        return "每月" + std::to_string(date.day) + "日 " + FormatTime(time);
    case 6:
        // Month and day are zero-padded here ("11月03日"), while code 5 writes the day bare ("3日").
        return "每年" + twoDigits(date.month) + "月" + twoDigits(date.day) + "日 " + FormatTime(time);
    default:
        throw std::invalid_argument("repetition code " + std::to_string(code) + " is not one of 1 to 6");
    }
}

}  // namespace tockly
