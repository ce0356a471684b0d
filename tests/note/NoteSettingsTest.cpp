/*
 * These tests exercise note settings kept in a temporary program folder through ConfigFiles. The
 * look is skin, formtype and formcolor under [Today] in MainConfig.ini; the type is font and
 * heights in FontConfig.ini. Reading the look yields all three values or throws ConversionError.
 * Writing one part replaces only its own key. Reading the type stops at the first value that is
 * not a number and records the message in `unreadable`. Font and heights written by WriteNoteFont
 * and WriteNoteHeights must read back unchanged.
 */
#include "note/NoteSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lunar/DateText.h"
#include "support/TempProgramFolder.h"

namespace note {
namespace {

using tockly::ConfigFiles;
using tockly::test::TempProgramFolder;

TEST(NoteSettingsTest, TheLookIsReadWholeOrNotAtAll)
{
    TempProgramFolder folder;
    const ConfigFiles config{folder.path()};
    // With no file, picture, mode and colour each default to 1.
    const NoteLook unset = ReadNoteLook(config);
    EXPECT_EQ(unset.picture, 1);
    EXPECT_EQ(unset.mode, 1);
    EXPECT_EQ(unset.colour, 1);

    folder.writeFile("Config/MainConfig.ini", "[Today]\r\nskin=3\r\nformtype=2\r\nformcolor=5\r\n");
    const NoteLook stored = ReadNoteLook(config);
    EXPECT_EQ(stored.picture, 3);
    EXPECT_EQ(stored.mode, 2);
    EXPECT_EQ(stored.colour, 5);

    // A valid skin does not help: one bad formtype makes the whole read throw.
    folder.writeFile("Config/MainConfig.ini", "[Today]\r\nskin=3\r\nformtype=abc\r\n");
    EXPECT_THROW(ReadNoteLook(config), tockly::ConversionError);
}

// Each menu choice writes its own value and leaves the others as they are.
TEST(NoteSettingsTest, AMenuChoiceWritesItsPartAlone)
{
    TempProgramFolder folder;
    folder.writeFile("Config/MainConfig.ini", "[Today]\r\nskin=3\r\nformtype=abc\r\n");
    const ConfigFiles config{folder.path()};
    WriteNoteLook(config, NoteLookPart::Colour, 6);
    WriteNoteLook(config, NoteLookPart::Picture, 2);
    // skin is replaced where it stands, formtype=abc is left untouched, and the new formcolor is
    // appended at the end of the section.
    EXPECT_EQ(folder.readFile("Config/MainConfig.ini"), "[Today]\r\nskin=2\r\nformtype=abc\r\nformcolor=6\r\n");
    WriteNoteLook(config, NoteLookPart::Mode, 1);
    // Writing the mode replaces `abc`, so the look becomes readable again.
    EXPECT_EQ(ReadNoteLook(config).mode, 1);
}

// The type is read in the order a showing applies it; the first value that is
// no number ends the reading, so what comes before it is applied and nothing after.
TEST(NoteSettingsTest, TheTypeIsReadUpToTheFirstValueThatIsNoNumber)
{
    struct Case {
        const char *file;
        std::optional<int> colour;
        std::string family;
        std::optional<int> windowHeight;
        std::optional<int> textHeight;
        std::optional<int> pointSize;
        std::string unreadable;
    };
    // The rows are: an empty file with nothing set; every value read; a bad colour stopping before
    // the family; and a bad Formh leaving the colour and family set. In that last row Font-size=14
    // precedes Formh in the file yet stays unset, so the reader's order decides what is read, not
    // the file's order.
    const Case cases[] = {
        {"", std::nullopt, "", std::nullopt, std::nullopt, std::nullopt, ""},
        {"[Title]\r\nFont-size=14\r\nFont-color=255\r\nFont-name=Serif\r\n[Height]\r\nFormh=352\r\nMemoh=99\r\n", 255,
            "Serif", 352, 99, 14, ""},
        {"[Title]\r\nFont-color=red\r\nFont-name=Serif\r\n[Height]\r\nFormh=352\r\n", std::nullopt, "", std::nullopt,
            std::nullopt, std::nullopt, "'red' is not a valid integer"},
        {"[Title]\r\nFont-color=255\r\nFont-name=Serif\r\nFont-size=14\r\n[Height]\r\nFormh=tall\r\nMemoh=99\r\n", 255,
            "Serif", std::nullopt, std::nullopt, std::nullopt, "'tall' is not a valid integer"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.file);
        TempProgramFolder folder;
        folder.writeFile("Config/FontConfig.ini", each.file);
        const NoteType type = ReadNoteType(ConfigFiles{folder.path()});
        EXPECT_EQ(type.colour, each.colour);
        EXPECT_EQ(type.family, each.family);
        EXPECT_EQ(type.windowHeight, each.windowHeight);
        EXPECT_EQ(type.textHeight, each.textHeight);
        EXPECT_EQ(type.pointSize, each.pointSize);
        EXPECT_EQ(type.unreadable, each.unreadable);
    }
}

TEST(NoteSettingsTest, WrittenFontAndHeightsReadBack)
{
    TempProgramFolder folder;
    const ConfigFiles config{folder.path()};
    // 65280 and 黑体 must come back unchanged.
    WriteNoteFont(config, {.style = "fsBold", .colour = 65280, .family = "黑体", .pointSize = 16});
    // Each height must return in its own field: text 120, panel 150, window 323.
    WriteNoteHeights(config, {.text = 120, .panel = 150, .window = 323});
    const NoteType type = ReadNoteType(config);
    EXPECT_EQ(type.style, "fsBold");
    EXPECT_EQ(type.colour, 65280);
    EXPECT_EQ(type.family, "黑体");
    EXPECT_EQ(type.pointSize, 16);
    EXPECT_EQ(type.windowHeight, 323);
    EXPECT_EQ(type.panelHeight, 150);
    EXPECT_EQ(type.textHeight, 120);
    EXPECT_TRUE(type.unreadable.empty());
}

}  // namespace
}  // namespace note
