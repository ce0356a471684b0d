#pragma once

// One typed line read into a task ("明天下午3点开会", "每年农历八月十五 中秋",
// "in 10 minutes tea"), counted from a given moment: the moment, the repeat,
// the calendar, the kind and the title, filled as the editors fill a task for
// SaveTask. A line that does not read is refused with a message that names
// what was not understood.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lunar/DateText.h"
#include "store/Task.h"

namespace tockly {

struct QuickEntry {
    // Kind, title, date, time, calendar and repeat. A one-time lunar day is
    // kept as the Gregorian day it falls on; a repeating one as the lunar
    // date text of its first day, as the lunar box of an editor keeps it.
    Task task;
    DateTime firstDue;    // the first moment at which the task comes due
    std::string reading;  // what was understood: "日程 · 开会 · 2026-12-17 周四 15:00 · 单次"
};

struct QuickEntryReading {
    std::optional<QuickEntry> entry;
    std::string error;  // without an entry: what was not understood
};

// Longer texts are refused unread, so that reading any text takes bounded time.
inline constexpr std::size_t kQuickEntryLongest = 400;  // bytes

// Reads `text` (any bytes) at the moment `now`. Never throws.
QuickEntryReading ReadQuickEntry(std::string_view text, const DateTime &now);

}  // namespace tockly
