/*
 * Tests three text cleaners for stored fields. OneLineText turns every control character and line
 * break into a blank, and each bad UTF-8 byte into a replacement sequence. MultiLineText does the
 * same but keeps breaks as "\n". PrintableField instead escapes breaks, tabs, control bytes and
 * backslashes, so its output never holds a raw break or tab.
 */
#include "store/FieldText.h"

#include <string>

#include <gtest/gtest.h>

namespace tockly {
namespace {

struct Cleaning {
    const char *name;
    std::string in;
    std::string oneLine;
    std::string multiLine;
};

// Each row gives the input and its expected one-line and multi-line results. CR LF becomes two
// blanks in one-line text ("a  b") but a single "\n" in multi-line text. Each rejected byte yields
// its own replacement sequence: the two-byte overlong gives two, the three-byte surrogate three.
// Valid four-byte text passes unchanged.
const Cleaning kCleanings[] = {
    {"plain Chinese text stays", "看牙医 08:00", "看牙医 08:00", "看牙医 08:00"},
    {"line feed", "a\nb", "a b", "a\nb"},
    {"CR LF is one break", "a\r\nb", "a  b", "a\nb"},
    {"lone CR", "a\rb", "a b", "a\nb"},
    {"tab and bell", "a\tb\a", "a b ", "a b "},
    {"NUL inside", std::string("a\0b", 3), "a b", "a b"},
    {"DEL", "a\x7F", "a ", "a "},
    {"C1 control U+0085", "a\xC2\x85z", "a z", "a z"},
    {"line separator U+2028", "a\xE2\x80\xA8z", "a z", "a z"},
    {"invalid byte", "a\xFFz", "a\xEF\xBF\xBDz", "a\xEF\xBF\xBDz"},
    {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"truncated sequence at the end", "\xE4\xB8", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"four-byte emoji stays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
};

TEST(FieldText, ControlCharactersBecomeBlanksAndBreaksSurviveOnlyInMemos)
{
    for (const Cleaning &c : kCleanings) {
        // The row's name labels whichever expectation fails.
        EXPECT_EQ(OneLineText(c.in), c.oneLine) << c.name;
        EXPECT_EQ(MultiLineText(c.in), c.multiLine) << c.name;
    }
}

TEST(FieldText, PrintableFieldNeverHoldsABreakOrTab)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"a\nb", "a\\nb"},
        {"a\tb", "a\\tb"},
        {"a\r\n", "a\\r\\n"},
        {"C:\\x", "C:\\\\x"},
        {std::string("\x01\x1F\x7F", 3), "\\x01\\x1F\\x7F"},
        {"看牙医", "看牙医"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrintableField(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tockly
