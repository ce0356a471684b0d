#include "config/NoteText.h"

#include <gtest/gtest.h>

#include <string>

#include "config/ConfigError.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

using Encoding = TextCodec::Encoding;

struct NoteCase {
    const char *name;
    std::string file;
    std::string text;
    Encoding encoding;
    std::string writtenBack;  // the text written back unchanged
};

const NoteCase kNotes[] = {
    {"UTF-8 with its mark", "\xEF\xBB\xBF今日\n计划", "今日\r\n计划", Encoding::Utf8, "\xEF\xBB\xBF今日\r\n计划"},
    {"no mark is GBK", "\xBD\xF1\xC8\xD5\r\xBC\xC6\xBB\xAE\r\n", "今日\r\n计划\r\n", Encoding::Gbk,
     "\xBD\xF1\xC8\xD5\r\n\xBC\xC6\xBB\xAE\r\n"},
    {"UTF-8 without a mark is read as GBK", "\xE4\xBB\x8A", "浠\xEF\xBF\xBD", Encoding::Gbk, "\xE4\xBB\x84\x31\xA4\x37"},
    {"UTF-16 LE", std::string("\xFF\xFE\xCA\x4E\x0D\x00\x0A\x00\x0A\x00", 10), "今\r\n\r\n", Encoding::Utf16Le,
     std::string("\xFF\xFE\xCA\x4E\x0D\x00\x0A\x00\x0D\x00\x0A\x00", 12)},
    {"UTF-16 BE", std::string("\xFE\xFF\x4E\xCA\x00\x0D", 6), "今\r\n", Encoding::Utf16Be,
     std::string("\xFE\xFF\x4E\xCA\x00\x0D\x00\x0A", 8)},
    {"only a mark", "\xEF\xBB\xBF", "", Encoding::Utf8, "\xEF\xBB\xBF"},
    {"empty file", "", "", Encoding::Gbk, ""},
    {"an undecodable GBK byte", "a\x81", "a\xEF\xBF\xBD", Encoding::Gbk, "a\x84\x31\xA4\x37"},
};

TEST(NoteTextTest, WritesBackInTheEncodingItRead)
{
    for (const NoteCase &c : kNotes) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder folder;
        folder.writeFile("Config/Today.txt", c.file);
        NoteText note{folder / "Config/Today.txt"};

        EXPECT_EQ(note.read(), c.text);
        EXPECT_EQ(note.encoding(), c.encoding);
        note.write(c.text);
        EXPECT_EQ(folder.readFile("Config/Today.txt"), c.writtenBack);
    }
}

TEST(NoteTextTest, ANoteNeverReadIsWrittenInGbkWithCrLf)
{
    test::TempProgramFolder folder;
    NoteText note{folder / "Config/Today.txt"};
    note.write("今日\n计划");
    EXPECT_EQ(folder.readFile("Config/Today.txt"), "\xBD\xF1\xC8\xD5\r\n\xBC\xC6\xBB\xAE");
}

TEST(NoteTextTest, AMissingFileIsAnErrorNamingIt)
{
    test::TempProgramFolder folder;
    NoteText note{folder / "Config/Today.txt"};
    try {
        note.read();
        ADD_FAILURE() << "read a missing file";
    } catch (const ConfigError &error) {
        EXPECT_NE(std::string(error.what()).find((folder / "Config/Today.txt").string()), std::string::npos);
    }
    EXPECT_EQ(note.encoding(), Encoding::Gbk);
}

TEST(NoteTextTest, AFailedWriteIsAnErrorNamingTheFile)
{
    test::TempProgramFolder folder;
    std::filesystem::remove_all(folder / "Config");
    const NoteText note{folder / "Config/Today.txt"};
    EXPECT_THROW(note.write("x"), ConfigError);
    EXPECT_FALSE(std::filesystem::exists(folder / "Config"));
}

}  // namespace
}  // namespace tockly
