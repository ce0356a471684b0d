/*
 * Turns the bytes of a calendar file into a libical component tree in two passes. Reader first
 * splits the text into unfolded content lines, refusing what cannot be text and repairing folds
 * that lack their blank, then checks that BEGIN and END pair up; only text rebuilt from those
 * lines reaches libical. dropErrors then walks each VCALENDAR of the parse, removing properties
 * libical marked as unreadable and times that are no calendar date, and noting each with the line
 * it most likely came from. Every refusal goes through Reader::fail, so each message starts with
 * the file name and, when known, the line.
 */
#include "calendar/CalendarFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "calendar/CalendarError.h"
#include "store/FieldText.h"

namespace tockly::calendar {

namespace {

// The component names BEGIN may open besides X- ones; checkNesting refuses any other name,
// compared after upper-casing.
constexpr std::array<std::string_view, 11> kKnownComponents{"VCALENDAR", "VEVENT", "VTODO", "VJOURNAL", "VFREEBUSY",
    "VTIMEZONE", "STANDARD", "DAYLIGHT", "VALARM", "VAVAILABILITY", "AVAILABLE"};

// The properties whose values are times that must be calendar dates.
constexpr std::array<icalproperty_kind, 8> kTimeProperties{ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY,
    ICAL_DUE_PROPERTY, ICAL_RECURRENCEID_PROPERTY, ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_DTSTAMP_PROPERTY,
    ICAL_TRIGGER_PROPERTY};

// One logical property: a physical line together with every fold appended to it.
struct ContentLine {
    int number;  // of its first physical line, from 1
    std::string name;  // upper case
    std::string text;  // unfolded
};

// Carries the file name for messages and collects the notes of repaired folds while the text is
// split; ParseCalendar moves those notes into ParsedCalendar::dropped.
class Reader final {
public:
    explicit Reader(std::string_view fileName) : m_file{fileName} {}

    // A line of 0 or less leaves the number out, as for the size and no-calendar refusals.
    [[noreturn]] void fail(int line, const std::string &what) const
    {
        throw CalendarError(m_file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what);
    }

    // The content lines, unfolded; blank lines left out.
    std::vector<ContentLine> contentLines(std::string_view text);
    // Throws on the first line that breaks the pairing; BEGIN:VCALENDAR may open again after the
    // first calendar closes, which lets a file with several calendars through.
    void checkNesting(const std::vector<ContentLine> &lines) const;
    // The line that most likely holds a property with this name and value.
    int lineOf(const std::vector<ContentLine> &lines, std::string_view name, std::string_view value) const;

    const std::string &file() const { return m_file; }
    std::vector<std::string> &repaired() { return m_repaired; }

private:
    std::string m_file;
    std::vector<std::string> m_repaired;
};

// The cast to unsigned char keeps std::toupper defined for the bytes above 0x7F that UTF-8 text
// holds.
std::string upper(std::string_view text)
{
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return out;
}

// Tabs may stand in folded lines and values; nothing else below a blank.
bool isControl(char c)
{
    return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
}

bool isNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
}

// NAME:value or NAME;parameters:value.
bool isProperty(std::string_view line)
{
    // The name runs to the first ';' or ':', must be non-empty and only letters, digits and '-',
    // and a ':' must follow somewhere. For "X-A;B=1:v" the name is "X-A" and it passes;
    // "DTSTART;TZID=X" with no colon is no property.
    const std::size_t nameEnd = line.find_first_of(";:");
    return nameEnd != 0 && nameEnd != std::string_view::npos
        && std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(nameEnd), isNameCharacter)
        && line.find(':') != std::string_view::npos;
}

std::vector<ContentLine> Reader::contentLines(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        fail(1, "starts with a byte-order mark; a calendar file is UTF-8 text without one");
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        fail(1, "is UTF-16 text (byte-order mark); a calendar file is UTF-8");
    std::vector<ContentLine> lines;
    // Control characters are checked before UTF-8, so a line holding both is reported for the
    // control character.
    ForEachPhysicalLine(text, [&](int number, std::string_view line) {
        if (std::ranges::any_of(line, isControl))
            fail(number, "holds a control character");
        if (!IsUtf8(line))
            fail(number, "is not UTF-8 text");
        // Blank lines are skipped without ending anything, so a fold after blank lines still
        // continues the last kept line.
        if (line.empty())
            return;
        // Only the one leading blank of a fold is removed; a second blank stays part of the value.
        if (line.front() == ' ' || line.front() == '\t') {
            if (lines.empty())
                fail(number, "continues a line that does not exist");
            lines.back().text.append(line.substr(1));
            return;
        }
        // After the first line, a line that is no property is appended whole, no character
        // removed, and noted rather than refused. The very first line has nothing to continue, so
        // it is pushed and refused by the loop below.
        if (!isProperty(line) && !lines.empty()) {
            // A fold without its leading blank (as some exporters write long
            // lines): read as the continuation it is, as other clients do.
            m_repaired.push_back(m_file + ":" + std::to_string(number)
                + ": continues the line before without a leading blank; read as its continuation");
            lines.back().text.append(line);
            return;
        }
        lines.push_back({number, {}, std::string(line)});
    });
    // Only the first line can fail here: every other line was pushed as a property, and folds
    // append behind its name and colon, leaving the name part unchanged.
    for (ContentLine &line : lines) {
        if (!isProperty(line.text))
            fail(line.number, "is no property (NAME:value): '" + line.text.substr(0, 40) + "'");
        // "dtstart;tzid=X:..." gets the name "DTSTART"; checkNesting and lineOf compare against
        // this upper-case name.
        line.name = upper(std::string_view(line.text).substr(0, line.text.find_first_of(";:")));
    }
    if (lines.empty())
        fail(0, "holds no calendar (BEGIN:VCALENDAR)");
    return lines;
}

void Reader::checkNesting(const std::vector<ContentLine> &lines) const
{
    struct Open {
        std::string name;
        int line;
    };
    // The open components, innermost last, each with the line it opened on for the mismatch and
    // never-closed messages.
    std::vector<Open> open;
    for (const ContentLine &line : lines) {
        const bool begins = line.name == "BEGIN";
        // Every property, the calendar's own included, must lie inside an open component, so a
        // line after the last END:VCALENDAR is refused.
        if (!begins && line.name != "END") {
            if (open.empty())
                fail(line.number, "lies outside BEGIN:VCALENDAR and END:VCALENDAR");
            continue;
        }
        // The component is everything after the first ':' upper-cased, so "BEGIN:vevent" opens
        // VEVENT.
        const std::string component = upper(std::string_view(line.text).substr(line.text.find(':') + 1));
        if (begins) {
            // Only the outermost component must be VCALENDAR; which known component sits inside
            // which is not checked.
            if (open.empty() && component != "VCALENDAR")
                fail(line.number, "BEGIN:" + component + " outside a calendar");
            if (!component.starts_with("X-") && std::ranges::find(kKnownComponents, component) == kKnownComponents.end())
                fail(line.number, "unknown component " + component);
            open.push_back({component, line.number});
            continue;
        }
        if (open.empty())
            fail(line.number, "END:" + component + " without its BEGIN");
        if (open.back().name != component)
            fail(line.number, "END:" + component + " closes BEGIN:" + open.back().name + " of line "
                + std::to_string(open.back().line));
        open.pop_back();
    }
    // Only the innermost unclosed component is reported, at the line that opened it.
    if (!open.empty())
        fail(open.back().line, "BEGIN:" + open.back().name + " is never closed");
}

// The value is sought as a substring of the whole line text, parameters included; an empty value
// matches nothing and falls to the first line with the name, and 0 means no line has it.
int Reader::lineOf(const std::vector<ContentLine> &lines, std::string_view name, std::string_view value) const
{
    const std::string wanted = upper(name);
    const auto named = [&](const ContentLine &line) { return line.name == wanted; };
    const auto found = std::ranges::find_if(lines, [&](const ContentLine &line) {
        return named(line) && !value.empty() && line.text.find(value) != std::string::npos;
    });
    if (found != lines.end())
        return found->number;
    const auto first = std::ranges::find_if(lines, named);
    return first != lines.end() ? first->number : 0;
}

bool isCalendarDate(const icaltimetype &time)
{
    // A null time counts as valid, so such a property is never dropped here.
    if (icaltime_is_null_time(time))
        return true;
    // The day is checked against that month of that year, so day 29 of month 2 passes only in a
    // leap year.
    if (time.year < 1 || time.month < 1 || time.month > 12 || time.day < 1
        || time.day > icaltime_days_in_month(time.month, time.year))
        return false;
    // A date-only value skips the clock check; a second of 60 is let through as a leap second.
    return time.is_date != 0 || (time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60
        && time.second >= 0 && time.second <= 60);
}

// Gives the single time of the value types the kTimeProperties kinds carry; any other type gives
// nothing and is not checked as a date.
std::optional<icaltimetype> timeValue(icalproperty *property)
{
    const icalvalue *value = icalproperty_get_value(property);
    if (value == nullptr)
        return std::nullopt;
    switch (icalvalue_isa(value)) {
    case ICAL_DATE_VALUE:
    case ICAL_DATETIME_VALUE:
        return icalvalue_get_datetime(value);
    case ICAL_DATETIMEPERIOD_VALUE:
        // Only the time member of a date-time-or-period value is checked, not its period.
        return icalvalue_get_datetimeperiod(value).time;
    case ICAL_TRIGGER_VALUE:
        return icalvalue_get_trigger(value).time;
    default:
        return std::nullopt;
    }
}

// Unlinks the property and frees it; the pointer must not be used afterwards.
void removeProperty(icalcomponent *component, icalproperty *property)
{
    icalcomponent_remove_property(component, property);
    icalproperty_free(property);
}

// libical marks what it could not read with X-LIC-ERROR properties and drops
// the property; each is noted with its line (and the mark removed, so that a
// kept item goes back without it). A time that is no calendar date is dropped
// alike. A zone nobody can name stays a refusal: every time in it is a guess.
void dropErrors(icalcomponent *component, icalcomponent *calendar, const Reader &reader,
    const std::vector<ContentLine> &lines, std::vector<std::string> &dropped)
{
    // Formats "file:line: what", leaving the line out when lineOf found none.
    const auto note = [&](int line, const std::string &what) {
        std::string named = reader.file();
        if (line > 0)
            named.append(":").append(std::to_string(line));
        dropped.push_back(named.append(": ").append(what));
    };
    // Properties to remove are gathered and removed only after both walks, so neither walk removes
    // from the list it is walking.
    std::vector<icalproperty *> gone;
    for (icalproperty *error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); error != nullptr;
         error = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        // Every X-LIC-ERROR mark is removed, including one whose message is only skipped.
        gone.push_back(error);
        const std::string message = icalproperty_get_xlicerror(error);
        // An empty value ("LOCATION:", as Google writes it) only drops the property.
        if (message.starts_with("No value for "))
            continue;
        std::string name;
        std::string value;
        // The name is the word after " in ", or failing that after "for "; the value is what
        // follows the last ": ". For "Parse error in SUMMARY value: abc" this gives SUMMARY and
        // abc, which lineOf uses to find the line.
        for (const std::string_view before : {" in ", "for "}) {
            if (const std::size_t at = message.find(before); at != std::string::npos && name.empty()) {
                const std::size_t from = at + before.size();
                name = message.substr(from, message.find(' ', from) - from);
            }
        }
        if (const std::size_t colon = message.rfind(": "); colon != std::string::npos)
            value = message.substr(colon + 2);
        // With no name found, lineOf gets an empty name and returns 0, so the note carries no
        // line.
        note(reader.lineOf(lines, name, value), "dropped " + (name.empty() ? std::string("a property") : name) + " ("
            + message + ")");
    }
    // This walk looks only at the kTimeProperties kinds: an impossible time is dropped and noted,
    // and a TZID is looked up among the calendar's VTIMEZONEs and libical's built-in zones.
    for (icalproperty *property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); property != nullptr;
         property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        const icalproperty_kind kind = icalproperty_isa(property);
        if (std::ranges::find(kTimeProperties, kind) == kTimeProperties.end())
            continue;
        const char *name = icalproperty_kind_to_string(kind);
        const char *shown = icalproperty_get_value_as_string(property);
        const std::string value = shown != nullptr ? shown : "";
        if (const std::optional<icaltimetype> time = timeValue(property); time && !isCalendarDate(*time)) {
            note(reader.lineOf(lines, name, value), "dropped " + std::string(name) + " (" + value + " is no calendar date)");
            gone.push_back(property);
            continue;
        }
        if (icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
            const char *zone = icalparameter_get_tzid(tzid);
            // An unknown zone throws instead of dropping, refusing the whole file; `calendar` is
            // the enclosing VCALENDAR, so a nested component's TZID is sought there.
            if (icalcomponent_get_timezone(calendar, zone) == nullptr
                && icaltimezone_get_builtin_timezone(zone) == nullptr)
                reader.fail(reader.lineOf(lines, name, value),
                    std::string("time zone '") + zone + "' has no VTIMEZONE and is no zone this computer knows");
        }
    }
    for (icalproperty *property : gone)
        removeProperty(component, property);
    // Children are cleaned after this component's own removals, each with the same calendar for
    // zone lookups, so nested components such as VALARM are cleaned too.
    for (icalcomponent *child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child != nullptr;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        dropErrors(child, calendar, reader, lines, dropped);
}

// The content lines as libical reads them: unfolded, without blank lines.
std::string cleanText(const std::vector<ContentLine> &lines)
{
    // Each property goes out on one line ending in CRLF, so libical never sees a fold, with or
    // without its blank.
    std::string text;
    for (const ContentLine &line : lines) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

}  // namespace

// The checks run in order: size, CheckShape on the raw text, content lines, nesting; libical
// parses only once all have passed.
ParsedCalendar ParseCalendar(std::string_view text, std::string_view fileName)
{
    Reader reader{fileName};
    if (text.size() > kLargestCalendarFile)
        reader.fail(0, "is larger than " + std::to_string(kLargestCalendarFile / (1024 * 1024)) + " MiB");
    CheckShape(text, kFileShape, fileName);
    const std::vector<ContentLine> lines = reader.contentLines(text);
    reader.checkNesting(lines);
    // The repaired-fold notes open ParsedCalendar::dropped, ahead of the dropped properties; the
    // rebuilt text lives until this statement ends, through the parse.
    ParsedCalendar parsed{ComponentPtr{icalparser_parse_string(cleanText(lines).c_str())}, std::move(reader.repaired())};
    if (!parsed.root)
        reader.fail(0, "holds no calendar libical can read");
    icalcomponent *root = parsed.root.get();
    // A single calendar comes back as the VCALENDAR itself; several come back under a root, and
    // each VCALENDAR is cleaned with itself as the calendar for zone lookups.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        dropErrors(root, root, reader, lines, parsed.dropped);
        return parsed;
    }
    for (icalcomponent *calendar = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
         calendar != nullptr; calendar = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        dropErrors(calendar, calendar, reader, lines, parsed.dropped);
    return parsed;
}

std::string ReadCalendarFile(const std::filesystem::path &file)
{
    // "-" reads standard input; a named file is opened in binary so its bytes reach ParseCalendar
    // unchanged.
    const bool standardInput = file == "-";
    std::ifstream opened;
    if (!standardInput) {
        opened.open(file, std::ios::binary);
        if (!opened)
            throw CalendarError(file.string() + ": cannot be read");
    }
    std::istream &in = standardInput ? std::cin : opened;
    std::string bytes;
    std::array<char, 65536> chunk{};
    // read fails on the last, short chunk but gcount still gives its length, so it is appended;
    // the next read yields nothing and ends the loop.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so at most one 64 KiB chunk past the bound is held before
        // refusing.
        if (bytes.size() > kLargestCalendarFile)
            throw CalendarError((standardInput ? std::string("standard input") : file.string()) + ": is larger than "
                + std::to_string(kLargestCalendarFile / (1024 * 1024)) + " MiB");
    }
    // Reaching the end sets failbit, not badbit, so only a real read error is refused here.
    if (in.bad())
        throw CalendarError(file.string() + ": cannot be read");
    return bytes;
}

}  // namespace tockly::calendar
