#pragma once

// The due text of a task (column tasktime): what lists and popups show as its
// due time, composed from the picked date, the picked time and the repetition code.

#include <string>

#include "lunar/DateText.h"

namespace tockly {

// Code 1 "2011-11-03 08:05:09", 2 "每小时 05:09", 3 "每天 08:05:09",
// 4 "每周四 08:05:09", 5 "每月3日 08:05:09", 6 "每年11月03日 08:05:09".
// A code outside 1..6 throws std::invalid_argument naming it.
std::string ComposeDueText(const Date &date, const TimeOfDay &time, int code);

}  // namespace tockly
