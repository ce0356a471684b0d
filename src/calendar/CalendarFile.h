#pragma once

// Reading a calendar file (RFC 5545) safely: the text is checked line by line
// before libical parses it, and anything libical could only guess at is
// refused, with a message that names the file and the line.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "calendar/IcalPointers.h"
#include "calendar/TextShape.h"

namespace tockly::calendar {

// Larger files are refused before they are read: memory stays bounded.
inline constexpr std::size_t kLargestCalendarFile = kFileShape.bytes;

// Parses the text of a calendar file named `fileName` (for messages) into a
// component that holds its VCALENDARs: the VCALENDAR itself, or libical's
// XROOT around several. Throws CalendarError ("name:line: what") for a
// byte-order mark, text that is not UTF-8, control characters, a line that
// is no property, BEGIN and END that do not pair, an unknown component, a
// value libical cannot read (dates, times, durations, rules), an impossible
// date, a TZID with no VTIMEZONE that is no known zone, a file without a
// calendar, a text larger than kLargestCalendarFile, and a text past the
// other bounds of kFileShape (checked before anything else reads it).
ComponentPtr ParseCalendar(std::string_view text, std::string_view fileName);

// The bytes of a file, or of standard input for "-", refused (CalendarError)
// once larger than kLargestCalendarFile.
std::string ReadCalendarFile(const std::filesystem::path &file);

}  // namespace tockly::calendar
