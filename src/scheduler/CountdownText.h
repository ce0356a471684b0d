#pragma once

// The remaining-time column of the countdown list, for one row at one moment.

#include <optional>
#include <string>
#include <string_view>

#include "lunar/DateText.h"

namespace tockly {

// The texts of one countdown list row that the remaining time depends on.
struct CountdownRow {
    std::string_view dueText;   // "yyyy-mm-dd hh:nn:ss" for one-time tasks
    std::string_view calendar;  // "阳历" or "农历"
    std::string_view repeat;    // repetition code
    std::string_view time;      // time text
};

// One-time tasks: "D天H:M:S" until the due moment (for lunar tasks, counted from
// today's lunar date text with the time of now), "已经完成" once it is reached.
// Daily tasks: the time text of the time left today, "已经完成" from the task's
// time until midnight. Empty when the row keeps its text: another date kind, an
// empty code or another code. Throws ConversionError naming a text that does
// not convert, or today's lunar date text on a day that has none.
std::optional<std::string> CountdownText(const CountdownRow &row, const DateTime &now);

}  // namespace tockly
