/*
 * Refuses iCalendar text that breaks a ShapeBounds by walking its physical lines once, throwing
 * CalendarError with the name and, where known, the line. Folded continuation lines are joined by
 * length only, and each content line is checked against lineBytes. Each BEGIN is counted and
 * pushed on a stack of open components: the stack's size is the nesting depth, and each entry
 * counts the alarms directly inside that component.
 */
#include "calendar/TextShape.h"

#include <string>
#include <vector>

#include "calendar/CalendarError.h"

namespace tockly::calendar {

namespace {

// Upper-cases ASCII lowercase in line only, so name must be upper case: "begin:vevent" matches
// "BEGIN:".
bool startsWithName(std::string_view line, std::string_view name)
{
    if (line.size() < name.size())
        return false;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char c = line[at];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != name[at])
            return false;
    }
    return true;
}

}  // namespace

void CheckShape(std::string_view text, const ShapeBounds &bounds, std::string_view name)
{
    const auto fail = [&](int line, const std::string &what) {
        throw CalendarError(std::string(name) + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what);
    };
    if (text.size() > bounds.bytes)
        fail(0, "is larger than " + std::to_string(bounds.bytes / 1024) + " KiB");
    // Per open component, the alarms met directly inside it.
    std::vector<int> alarms;
    int components = 0;
    int lineStart = 0;  // the number of the physical line the content line began on
    std::size_t unfolded = 0;
    ForEachPhysicalLine(text, [&](int number, std::string_view line) {
        const bool continued = !line.empty() && (line.front() == ' ' || line.front() == '\t');
        // A continuation adds its length less the leading blank: a 75-byte line followed by " abc"
        // gives 78.
        unfolded = continued ? unfolded + line.size() - 1 : line.size();
        if (!continued)
            lineStart = number;
        if (unfolded > bounds.lineBytes)
            fail(lineStart, "holds a line longer than " + std::to_string(bounds.lineBytes / 1024) + " KiB");
        if (continued)
            return;
        if (startsWithName(line, "BEGIN:")) {
            if (++components > bounds.components)
                fail(number, "holds more than " + std::to_string(bounds.components) + " components");
            // Checked before the push: with depth 8 and eight components open, the ninth BEGIN
            // fails.
            if (static_cast<int>(alarms.size()) >= bounds.depth)
                fail(number, "nests components more than " + std::to_string(bounds.depth) + " deep");
            // Only exactly "BEGIN:VALARM" (6 + 6 bytes) counts, and it counts against the
            // enclosing component before its own entry is pushed.
            if (startsWithName(line.substr(6), "VALARM") && line.size() == 12 && !alarms.empty()
                && ++alarms.back() > bounds.alarmsPerComponent)
                fail(number, "holds more than " + std::to_string(bounds.alarmsPerComponent) + " alarms in one component");
            alarms.push_back(0);
        } else if (startsWithName(line, "END:") && !alarms.empty()) {
            alarms.pop_back();
        }
    });
}

}  // namespace tockly::calendar
