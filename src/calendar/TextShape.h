#pragma once

// Bounds on the shape of iCalendar text, checked in one pass over the bytes
// before libical reads them: libical holds every component in memory, reads
// a long unfolded line in time that grows with the square of its length, and
// frees nested components by recursion. Text past a bound is refused whole.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace tockly::calendar {

struct ShapeBounds {
    std::size_t bytes;         // the whole text
    std::size_t lineBytes;     // one content line, unfolded
    int depth;                 // components inside each other (VCALENDAR, VEVENT, VALARM is 3)
    int components;            // BEGIN lines in all
    int alarmsPerComponent;    // VALARMs directly inside one component
};

// A file to import: large calendars of many events pass, a single event with
// thousands of alarms or a line of megabytes does not.
inline constexpr ShapeBounds kFileShape{16 * 1024 * 1024, 1024 * 1024, 8, 200'000, 100};
// One item of a calendar server: one event (with its time zones and alarms).
inline constexpr ShapeBounds kItemShape{2 * 1024 * 1024, 1024 * 1024, 8, 1'000, 100};

// Calls `visit(number, line)` for each physical line of `text`: its number
// from 1 and its text without the line end (LF or CR LF).
template <typename Visit> void ForEachPhysicalLine(std::string_view text, Visit &&visit)
{
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        visit(++number, line);
    }
}

// Throws CalendarError ("name:line: what") for text past a bound.
void CheckShape(std::string_view text, const ShapeBounds &bounds, std::string_view name);

}  // namespace tockly::calendar
