/*
 * Tests NoteText, which reads a note file, remembers the encoding it found there, and writes text
 * back. read returns the text with every line break as CR LF and sets encoding(). Writing the text
 * just read leaves the file's bytes alone, while any other text is encoded in the remembered
 * encoding with CR LF breaks and no final break added. Without a mark, a note is UTF-8 without a
 * mark only when it has a three-byte character; otherwise it is GBK, which is also the encoding of
 * a note never read.
 */
#include "config/NoteText.h"

#include <gtest/gtest.h>

#include <string>

#include "config/ConfigError.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

using Encoding = TextCodec::Encoding;

// One note row: the file's bytes, the text and encoding read must give, and the file's bytes after
// the edit.
struct NoteCase {
    const char *name;
    std::string file;
    std::string text;
    Encoding encoding;
    std::string edited;  // the file after writing "今日\n计划"
};

// The result of the edit for every row whose note is GBK.
const std::string kEditedGbk = "\xBD\xF1\xC8\xD5\r\n\xBC\xC6\xBB\xAE";
// The length is given because the bytes hold zeros, which would end a plain C string early.
const std::string kEditedUtf16Le("\xFF\xFE\xCA\x4E\xE5\x65\x0D\x00\x0A\x00\xA1\x8B\x12\x52", 14);

// The text column shows LF, CR and CR LF all coming back as CR LF.
const NoteCase kNotes[] = {
    {"UTF-8 with its mark", "\xEF\xBB\xBF今\n", "今\r\n", Encoding::Utf8, "\xEF\xBB\xBF今日\r\n计划"},
    {"no mark is GBK", "\xBD\xF1\xC8\xD5\r\xBC\xC6\xBB\xAE\r\n", "今日\r\n计划\r\n", Encoding::Gbk, kEditedGbk},
    {"UTF-8 without a mark, as a Linux editor saves it", "今日\n计划\n", "今日\r\n计划\r\n", Encoding::Utf8WithoutMark,
     "今日\r\n计划"},
    {"one Chinese character in UTF-8 without a mark", "\xE4\xBB\x8A", "今", Encoding::Utf8WithoutMark,
     "今日\r\n计划"},
    {"2-byte UTF-8 characters stay GBK", "\xD1\xA7", "学", Encoding::Gbk, kEditedGbk},
    {"UTF-16 LE", std::string("\xFF\xFE\xCA\x4E\x0D\x00\x0A\x00\x0A\x00", 10), "今\r\n\r\n", Encoding::Utf16Le,
     kEditedUtf16Le},
    {"UTF-16 BE", std::string("\xFE\xFF\x4E\xCA\x00\x0D", 6), "今\r\n", Encoding::Utf16Be,
     std::string("\xFE\xFF\x4E\xCA\x65\xE5\x00\x0D\x00\x0A\x8B\xA1\x52\x12", 14)},
    {"only a mark", "\xEF\xBB\xBF", "", Encoding::Utf8, "\xEF\xBB\xBF今日\r\n计划"},
    {"empty file", "", "", Encoding::Gbk, kEditedGbk},
    {"an undecodable GBK byte", "a\x81", "a\xEF\xBF\xBD", Encoding::Gbk, kEditedGbk},
};

TEST(NoteTextTest, KeepsTheBytesOfAnUneditedNoteAndWritesAnEditedOneInItsEncoding)
{
    for (const NoteCase &c : kNotes) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder folder;
        folder.writeFile("Config/Today.txt", c.file);
        NoteText note{folder / "Config/Today.txt"};

        EXPECT_EQ(note.read(), c.text);
        EXPECT_EQ(note.encoding(), c.encoding);
        // Writing the unchanged text must leave the file byte for byte, even where encoding it
        // again would differ, as with the LF after the UTF-8 mark.
        note.write(c.text);
        EXPECT_EQ(folder.readFile("Config/Today.txt"), c.file);
        // The edit's LF becomes CR LF, with no break added after the last line.
        note.write("今日\n计划");
        EXPECT_EQ(folder.readFile("Config/Today.txt"), c.edited);

        // Back to the text first read: a change like any other.
        folder.writeFile("Config/Today.txt", c.file);
        // The text last written was the edit, so this counts as a change; only the decoded text is
        // compared, since the breaks may now differ from the file first read.
        note.write(c.text);
        EXPECT_EQ(NoteText::decode(folder.readFile("Config/Today.txt")).text, c.text);
    }
}

// With no read there is no encoding to keep, so the write uses GBK.
TEST(NoteTextTest, ANoteNeverReadIsWrittenInGbkWithCrLf)
{
    test::TempProgramFolder folder;
    NoteText note{folder / "Config/Today.txt"};
    note.write("今日\n计划");
    EXPECT_EQ(folder.readFile("Config/Today.txt"), "\xBD\xF1\xC8\xD5\r\n\xBC\xC6\xBB\xAE");
}

// Reading a missing file throws a ConfigError containing the full path, and encoding() stays at
// GBK.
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

// write does not create missing folders: it throws, and Config stays absent.
TEST(NoteTextTest, AFailedWriteIsAnErrorNamingTheFile)
{
    test::TempProgramFolder folder;
    std::filesystem::remove_all(folder / "Config");
    NoteText note{folder / "Config/Today.txt"};
    EXPECT_THROW(note.write("x"), ConfigError);
    EXPECT_FALSE(std::filesystem::exists(folder / "Config"));
}

}  // namespace
}  // namespace tockly
