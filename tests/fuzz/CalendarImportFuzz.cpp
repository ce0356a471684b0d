// libFuzzer target: any bytes as a calendar file to import. Reading either
// refuses the file with a message or gives tasks whose texts are clean (no
// control characters in a title, no bytes that are not UTF-8) and whose
// fields read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calendar/CalendarError.h"
#include "calendar/CalendarFile.h"
#include "calendar/EventReader.h"
#include "store/FieldText.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every run reads local times in the same zone.
    setenv("TZ", "Asia/Shanghai", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tockly;
    const std::string_view text{reinterpret_cast<const char *>(data), size};
    try {
        const calendar::ComponentPtr parsed = calendar::ParseCalendar(text, "fuzz.ics").root;
        const calendar::ImportOptions options{{{2027, 1, 1}, {0, 0, 0}}, true};
        for (const calendar::ImportedTask &read : calendar::TasksFromCalendar(parsed.get(), options).tasks) {
            if (read.task.title != OneLineText(read.task.title) || read.task.memo != MultiLineText(read.task.memo))
                std::abort();
            if (!read.task.kind || !read.task.repeat || !read.task.date || !read.task.time)
                std::abort();
        }
    } catch (const calendar::CalendarError &) {
        // Refused with a message: the expected answer to most inputs.
    }
    return 0;
}
