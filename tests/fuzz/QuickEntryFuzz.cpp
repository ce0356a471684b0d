// libFuzzer target: any bytes as a typed line, read at a moment the first two
// bytes choose (any day of 1990..2169, so that lunar searches meet both ends
// of the calendar table). A reading is a task the save takes: kind, date,
// time and repeat set, a title of valid UTF-8 on one line, a first moment
// after now; a refusal has its message. Reading twice gives the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "quickentry/QuickEntryReader.h"
#include "store/FieldText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tockly;
    std::int64_t days = DaysFromCivil({1990, 1, 1});
    if (size >= 2) {
        days += data[0] * 256 + data[1];
        data += 2;
        size -= 2;
    }
    const DateTime now{CivilFromDays(days), {static_cast<int>(days % 24), 30, 15}};
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const QuickEntryReading reading = ReadQuickEntry(text, now);
    if (reading.entry) {
        const QuickEntry &entry = *reading.entry;
        const Task &task = entry.task;
        if (!task.kind || !task.date || !task.time || !task.repeat || task.title.empty() || !IsUtf8(task.title)
            || OneLineText(task.title) != task.title || !(entry.firstDue > now) || entry.reading.empty())
            __builtin_trap();
    } else if (reading.error.empty() || !IsUtf8(reading.error)) {
        __builtin_trap();
    }
    const QuickEntryReading again = ReadQuickEntry(text, now);
    if (again.error != reading.error || again.entry.has_value() != reading.entry.has_value()
        || (again.entry && again.entry->reading != reading.entry->reading))
        __builtin_trap();
    return 0;
}
