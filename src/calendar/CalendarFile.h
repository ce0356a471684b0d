#pragma once

// Reading a calendar file (RFC 5545) safely and leniently: the text is
// checked line by line before libical parses it; what cannot be read at all is
// refused, a property that cannot be read is dropped and named, each with the
// file and the line.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/IcalPointers.h"
#include "calendar/TextShape.h"

namespace tockly::calendar {

// Larger files are refused before they are read: memory stays bounded.
inline constexpr std::size_t kLargestCalendarFile = kFileShape.bytes;

struct ParsedCalendar {
    ComponentPtr root;  // the VCALENDAR itself, or libical's XROOT around several
    // "name:line: what": properties dropped because they do not read (a
    // value libical cannot read, an impossible date), lines repaired (a fold
    // without its leading blank)
    std::vector<std::string> dropped;
};

// Parses the text of a calendar file named `fileName` (for messages). Blank
// lines are passed over. Throws CalendarError ("name:line: what") for a
// byte-order mark, text that is not UTF-8, control characters, a first line
// that is no property, BEGIN and END that do not pair, an unknown component,
// a TZID with no VTIMEZONE that is no known zone, a file without a calendar,
// a text larger than kLargestCalendarFile, and a text past the other bounds
// of kFileShape (checked before anything else reads it).
ParsedCalendar ParseCalendar(std::string_view text, std::string_view fileName);

// The bytes of a file, or of standard input for "-", refused (CalendarError)
// once larger than kLargestCalendarFile.
std::string ReadCalendarFile(const std::filesystem::path &file);

}  // namespace tockly::calendar
