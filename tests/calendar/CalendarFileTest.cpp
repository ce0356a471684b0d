// Bad calendar files are refused with a message that names the file and the
// line, before anything is read from them; a property that does not read
// costs only that property, named with its line.

#include <string>

#include <gtest/gtest.h>

#include "calendar/CalendarError.h"
#include "calendar/CalendarFile.h"

namespace tockly::calendar {
namespace {

// A calendar with one event whose body lines are given; the body starts on line 5.
std::string calendar(const std::string &body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\nBEGIN:VEVENT\r\n" + body
        + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

const std::string kGood = "UID:a\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270105T080000Z\r\n";

struct Refusal {
    const char *name;
    std::string text;
    const char *message;  // the start of what is said after the file name
};

const Refusal kRefusals[] = {
    {"byte-order mark", "\xEF\xBB\xBF" + calendar(kGood), "bad.ics:1: starts with a byte-order mark"},
    {"UTF-16", "\xFF\xFE" "B\0E\0", "bad.ics:1: is UTF-16 text"},
    {"not UTF-8", calendar(kGood + "SUMMARY:caf\xE9\r\n"), "bad.ics:8: is not UTF-8 text"},
    {"control character", calendar(kGood + "SUMMARY:a\x01z\r\n"), "bad.ics:8: holds a control character"},
    {"continuation first", " folded\r\n" + calendar(kGood), "bad.ics:1: continues a line"},
    {"no property first", "this is no property\r\n" + calendar(kGood), "bad.ics:1: is no property"},
    {"unknown component", calendar(kGood + "BEGIN:VFOO\r\nEND:VFOO\r\n"), "bad.ics:8: unknown component VFOO"},
    {"END without BEGIN pair", calendar(kGood + "BEGIN:VALARM\r\nEND:VTODO\r\n"),
        "bad.ics:9: END:VTODO closes BEGIN:VALARM of line 8"},
    {"never closed", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\n", "bad.ics:2: BEGIN:VEVENT is never closed"},
    {"outside a calendar", "UID:a\r\n", "bad.ics:1: lies outside BEGIN:VCALENDAR"},
    {"empty", "", "bad.ics: holds no calendar"},
    {"unknown zone", calendar("UID:a\r\nDTSTART;TZID=Mars/Olympus:20270105T080000\r\n"),
        "bad.ics:6: time zone 'Mars/Olympus' has no VTIMEZONE"},
};

TEST(CalendarFile, RefusesBadInputNamingFileAndLine)
{
    for (const Refusal &r : kRefusals) {
        try {
            ParseCalendar(r.text, "bad.ics");
            ADD_FAILURE() << r.name << ": accepted";
        } catch (const CalendarError &error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(r.message)) << r.name << ": " << error.what();
        }
    }
}

TEST(CalendarFile, AcceptsWhatClientsWriteInPractice)
{
    const std::string accepted[] = {
        calendar(kGood),
        // Empty values (Google), LF line ends, a blank line at the end, a folded line with a tab.
        calendar(kGood + "LOCATION:\r\nDESCRIPTION:a\r\n\tb\r\n"),
        "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:a\nDTSTART:20270105T080000Z\nEND:VEVENT\nEND:VCALENDAR\n\n",
        // Two calendars in one file, an X- component.
        calendar(kGood) + calendar(kGood + "BEGIN:X-THING\r\nEND:X-THING\r\n"),
    };
    for (const std::string &text : accepted)
        EXPECT_NO_THROW(ParseCalendar(text, "good.ics")) << text;
}

TEST(CalendarFile, DropsWhatItCannotReadNamingTheLine)
{
    const struct {
        const char *name;
        std::string text;
        const char *dropped;  // the start of the note
        const char *gone;     // the property no longer there
    } cases[] = {
        {"invalid date-time", calendar("UID:a\r\nDTSTART:2027010T1\r\n"),
            "lenient.ics:6: dropped DTSTART (Can't parse as DATE-TIME", "DTSTART"},
        {"impossible date", calendar("UID:a\r\nDTSTART:20270230T080000\r\n"),
            "lenient.ics:6: dropped DTSTART (20270230T080000 is no calendar date)", "DTSTART"},
        {"invalid rule", calendar(kGood + "RRULE:FREQ=WEEKLY;BYDAY=XX\r\n"),
            "lenient.ics:8: dropped RRULE (Can't parse as RECUR", "RRULE"},
        {"a fold without its blank", calendar(kGood + "DESCRIPTION:one\r\nand two\r\n"),
            "lenient.ics:9: continues the line before without a leading blank", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedCalendar parsed = ParseCalendar(c.text, "lenient.ics");
        ASSERT_EQ(parsed.dropped.size(), 1u);
        EXPECT_TRUE(parsed.dropped.front().starts_with(c.dropped)) << parsed.dropped.front();
        const std::string text = icalcomponent_as_ical_string(parsed.root.get());
        EXPECT_EQ(text.find("X-LIC-ERROR"), std::string::npos) << text;
        EXPECT_NE(text.find("UID:a"), std::string::npos) << text;
        if (c.gone != nullptr) {
            EXPECT_EQ(text.find(std::string("\r\n") + c.gone), std::string::npos) << text;
        }
    }
    const ParsedCalendar folded = ParseCalendar(calendar(kGood + "DESCRIPTION:one\r\nand two\r\n"), "f.ics");
    EXPECT_STREQ(icalcomponent_get_description(icalcomponent_get_first_component(folded.root.get(), ICAL_VEVENT_COMPONENT)),
        "oneand two");
}

std::string repeated(const std::string &text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t time = 0; time < times; ++time)
        out += text;
    return out;
}

// Shapes that would cost libical minutes, gigabytes or its stack: refused
// by the shape check before it reads them, with the line to blame.
TEST(CalendarFile, RefusesHostileShapesBeforeLibicalReadsThem)
{
    const std::string alarm = "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n";
    const struct {
        const char *name;
        std::string text;
        const char *message;
    } cases[] = {
        {"20,000 nested blocks",
            "BEGIN:VCALENDAR\r\n" + repeated("BEGIN:X-A\r\n", 20000) + repeated("END:X-A\r\n", 20000) + "END:VCALENDAR\r\n",
            "hostile.ics:9: nests components more than 8 deep"},
        {"a line of 10 million characters", calendar(kGood + "DESCRIPTION:" + std::string(10'000'000, 'x') + "\r\n"),
            "hostile.ics:8: holds a line longer than 1024 KiB"},
        {"the same line folded", calendar(kGood + "DESCRIPTION:" + repeated(std::string(70, 'x') + "\r\n ", 150'000) + "\r\n"),
            "hostile.ics:8: holds a line longer than 1024 KiB"},
        {"270,000 alarms in one event", calendar(kGood + repeated(alarm, 270'000)), "hostile.ics:408: holds more than 100 alarms"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseCalendar(c.text, "hostile.ics");
            ADD_FAILURE() << "accepted";
        } catch (const CalendarError &error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
    // Up to the bounds, a calendar reads.
    EXPECT_NO_THROW(ParseCalendar(calendar(kGood + repeated(alarm, 100)), "many-alarms.ics"));
}

TEST(CalendarFile, RefusesAHugeTextBeforeReadingIt)
{
    const std::string huge(kLargestCalendarFile + 1, 'x');
    EXPECT_THROW(ParseCalendar(huge, "huge.ics"), CalendarError);
}

}  // namespace
}  // namespace tockly::calendar
