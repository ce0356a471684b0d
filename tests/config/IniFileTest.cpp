/*
 * Tests IniFile as pure functions on whole file contents, then through a file in a temporary
 * program folder. readBytes takes the file's bytes, a section, a key and a default and returns
 * UTF-8 text. writeBytes returns the new bytes of the file, and every write case reads its result
 * back with readBytes, so writer and reader must agree on trimming, quoting and encoding. Each
 * table runs under SCOPED_TRACE so a failure names its row. The files cover GBK, UTF-8 with and
 * without a mark, and UTF-16 in both byte orders.
 */
#include "config/IniFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "config/ConfigError.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

// Builds a UTF-16 file image from code units: the byte order mark, then each unit as two bytes in
// the order littleEndian picks. Units are copied as they are, so a lone surrogate passes through;
// the write cases depend on that.
std::string Utf16(std::u16string_view text, bool littleEndian)
{
    // The mark comes first so the reader can tell the byte order before it decodes any unit.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        // For the unit 0x1234, low is 0x34 and high is 0x12; little-endian gives 34 12 and
        // big-endian gives 12 34.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// One read row: the whole file, the section and key asked for, and the UTF-8 text readBytes must
// return.
struct ReadCase {
    const char *name;
    std::string file;
    const char *section;
    const char *key;
    std::string expected;  // "<default>" when the default comes back
};

// Section and key names match without regard to case, and only the first matching section and the
// first matching key in it count. Blanks around names and values are trimmed, then one pair of
// matching quotes is stripped, which keeps the blanks inside them. Lines before the first section,
// lines without =, comment lines and an unclosed [ line hold no key.
const ReadCase kReads[] = {
    {"lower-case section and key are found", "[system]\r\nclosetype=1\r\n", "System", "Closetype", "1"},
    {"an empty value is the empty text", "[System]\r\nClosetype=\r\n", "System", "Closetype", ""},
    {"missing key", "[System]\r\nAutorun=0\r\n", "System", "Closetype", "<default>"},
    {"missing section", "[Music]\r\nClosetype=0\r\n", "System", "Closetype", "<default>"},
    {"empty file", "", "System", "Closetype", "<default>"},
    {"blanks around key and value", "[S]\r\n  k \t=  a b \t\r\n", "S", "k", "a b"},
    {"blanks around the section name", "  [ S ]  \r\nk=v\r\n", "S", "k", "v"},
    {"double quotes removed", "[S]\r\nk=\" x \"\r\n", "S", "k", " x "},
    {"single quotes removed", "[S]\r\nk='x'\r\n", "S", "k", "x"},
    {"unpaired quotes kept", "[S]\r\nk=\"x'\r\n", "S", "k", "\"x'"},
    {"a lone quote kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
    {"only the first = splits", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
    {"LF line ends", "[S]\nk=1\n", "S", "k", "1"},
    {"CR line ends", "[S]\rk=1\r", "S", "k", "1"},
    {"a key of another section", "[A]\r\nk=1\r\n[B]\r\n", "B", "k", "<default>"},
    {"keys before the first section belong to none", "k=1\r\n[S]\r\n", "S", "k", "<default>"},
    {"duplicate keys: the first wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
    {"duplicate sections: the first wins", "[S]\r\nk=1\r\n[s]\r\nk=2\r\n", "S", "k", "1"},
    {"duplicate sections: only the first is searched", "[S]\r\nx=1\r\n[S]\r\nk=2\r\n", "S", "k", "<default>"},
    {"a line without = holds no key", "[S]\r\nk\r\n", "S", "k", "<default>"},
    {"a comment line holds no key", "[S]\r\n;k=1\r\n", "S", "k", "<default>"},
    {"an unterminated [ is an ordinary line", "[S]\r\n[T\r\nk=1\r\n", "S", "k", "1"},
    {"an undecodable GBK byte becomes U+FFFD", "[S]\r\nk=a\x81\r\n", "S", "k", "a\xEF\xBF\xBD"},
    {"GBK Chinese value", "[Music]\r\nClockMusic=D:\\\xD2\xF4\xC0\xD6\\a.wav\r\n", "music", "clockmusic",
     "D:\\音乐\\a.wav"},
    {"UTF-8 file without a mark", "[Title]\nFont-name=黑体\n", "Title", "font-name", "黑体"},
    {"UTF-8 file with a mark", "\xEF\xBB\xBF[Title]\nFont-name=黑体\n", "Title", "font-name", "黑体"},
    {"UTF-16 LE file", Utf16(u"[Title]\r\nFont-name=黑体\r\n", true), "Title", "font-name", "黑体"},
    {"UTF-16 BE file", Utf16(u"[Title]\r\nFont-name=黑体\r\n", false), "Title", "font-name", "黑体"},
};

// Every row passes "<default>" as the default, so a row expecting that text shows that the key was
// not found, as against found empty.
TEST(IniFileTest, ReadsByTheWindowsRules)
{
    for (const ReadCase &c : kReads) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniFile::readBytes(c.file, c.section, c.key, "<default>"), c.expected);
    }
}

// A long value is cut to a fixed number of characters, and a cut never falls inside a multi-byte
// character.
TEST(IniFileTest, CutsLongValuesAtWholeCharacters)
{
    const std::string ascii(3000, 'x');
    // 3000 GBK characters of two bytes each, 6000 bytes in all, well over the limit counted either
    // way.
    std::string chinese;  // 3000 times 黑 in GBK
    for (int i = 0; i < 3000; ++i)
        chinese += "\xBA\xDA";
    std::string chineseCut;
    for (std::size_t i = 0; i < IniFile::kMaxValueLength; ++i)
        chineseCut += "黑";

    // 3000 ASCII characters come back as the first 2047.
    EXPECT_EQ(IniFile::readBytes("[S]\r\nk=" + ascii + "\r\n", "S", "k", ""), std::string(2047, 'x'));
    // The quoted value still gives 2047 characters with no quote, so the quotes do not count
    // toward the limit; a cut made first would leave an unpaired opening quote, and that would be
    // kept.
    EXPECT_EQ(IniFile::readBytes("[S]\r\nk=\"" + ascii + "\"\r\n", "S", "k", ""), std::string(2047, 'x'));
    // The GBK value gives kMaxValueLength whole characters.
    EXPECT_EQ(IniFile::readBytes("[S]\r\nk=" + chinese + "\r\n", "S", "k", ""), chineseCut);
}

// One write row: before is the file given to writeBytes, and after is the exact bytes it must
// return.
struct WriteCase {
    const char *name;
    std::string before;
    const char *section;
    const char *key;
    const char *value;
    std::string after;
};

// An existing key is rewritten in place as key=value, with the file's spelling of the key and no
// blanks. A new key goes after the last key line of the first matching section, ahead of the blank
// line before the next section. A missing section is added at the end, and a line break is added
// first if the file lacked one. Untouched lines keep their bytes and their own line breaks, new
// lines end in CR LF, and the value is written in the file's encoding. One exception: a UTF-16
// file's trailing odd byte comes back as a replacement character.
const WriteCase kWrites[] = {
    {"replaces the value in place", "[A]\r\nk=1\r\nz=2\r\n", "A", "k", "9", "[A]\r\nk=9\r\nz=2\r\n"},
    {"keeps the file's spelling of the key", "[system]\r\n CloseType = 1 \r\n", "System", "Closetype", "0",
     "[system]\r\nCloseType=0\r\n"},
    {"appends to the end of its section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k", "v",
     "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
    {"appends under a bare section line", "[A]\r\n", "a", "k", "v", "[A]\r\nk=v\r\n"},
    {"adds the section at the end", "[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"starts an empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
    {"keeps each line's own line break", "[A]\nx=1\rk=2\n", "A", "x", "3", "[A]\nx=3\rk=2\n"},
    {"new lines end with CR LF", "[A]\nx=1\n", "A", "k", "2", "[A]\nx=1\nk=2\r\n"},
    {"keeps the bytes of every line it does not write",
     "[Music]\r\nClockMusic=D:\\\xD2\xF4\xC0\xD6\\a.wav\r\nPath=/home/\xE4\xBB\x8A.wav\nbad=\x81\xFF\x80\r\nk=1\r\n"
     "[A]\r\n",
     "Music", "k", "\xE4\xB8\x80",
     "[Music]\r\nClockMusic=D:\\\xD2\xF4\xC0\xD6\\a.wav\r\nPath=/home/\xE4\xBB\x8A.wav\nbad=\x81\xFF\x80\r\nk=\xD2\xBB\r\n"
     "[A]\r\n"},
    {"keeps a UTF-8 file without a mark in UTF-8", "[Title]\nFont-name=黑体\n", "Title", "Style", "宋体",
     "[Title]\nFont-name=黑体\nStyle=宋体\r\n"},
    {"keeps a UTF-8 file with a mark in UTF-8", "\xEF\xBB\xBF[Title]\r\nk=1\r\n", "Title", "k", "宋体",
     "\xEF\xBB\xBF[Title]\r\nk=宋体\r\n"},
    {"keeps a lone UTF-16 surrogate of another line", Utf16(u"[A]\r\nx=\xD800\r\nk=1\r\n", true), "A", "k", "2",
     Utf16(u"[A]\r\nx=\xD800\r\nk=2\r\n", true)},
    {"a UTF-16 file ending inside a unit", Utf16(u"[A]\r\nx=1", true) + "\x31", "B", "k", "2",
     Utf16(u"[A]\r\nx=1\xFFFD\r\n[B]\r\nk=2\r\n", true)},
    {"replaces the first of duplicate keys", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3", "[A]\r\nk=3\r\nk=2\r\n"},
    {"writes into the first of duplicate sections", "[A]\r\nx=1\r\n[A]\r\nk=2\r\n", "A", "k", "3",
     "[A]\r\nx=1\r\nk=3\r\n[A]\r\nk=2\r\n"},
    {"keeps comments and lines without =", ";note\r\n[A]\r\nplain\r\n", "A", "k", "v", ";note\r\n[A]\r\nplain\r\nk=v\r\n"},
    {"writes a GBK Chinese value", "[Title]\r\n", "Title", "Font-name", "宋体", "[Title]\r\nFont-name=\xCB\xCE\xCC\xE5\r\n"},
    {"keeps a UTF-16 LE file UTF-16 LE", Utf16(u"[Title]\r\nFont-name=黑体\r\n", true), "Title", "Font-name", "宋体",
     Utf16(u"[Title]\r\nFont-name=宋体\r\n", true)},
    {"keeps a UTF-16 BE file UTF-16 BE", Utf16(u"[Title]\r\n", false), "Title", "Font-name", "宋体",
     Utf16(u"[Title]\r\nFont-name=宋体\r\n", false)},
};

// Each row is checked twice: against the exact bytes, and by reading the key back.
TEST(IniFileTest, WritesInPlaceOrAtTheEndOfTheSection)
{
    for (const WriteCase &c : kWrites) {
        SCOPED_TRACE(c.name);
        const std::string after = IniFile::writeBytes(c.before, c.section, c.key, c.value);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(IniFile::readBytes(after, c.section, c.key, "<default>"), c.value);
    }
}

// A line break in a value, = in a key, ] in a section name, a blank key, a bracketed key and a key
// starting with ; would each produce a line that reads back differently. The static writer refuses
// them with std::invalid_argument, and the file-backed write refuses them with ConfigError.
TEST(IniFileTest, RefusesNamesAndValuesThatWouldBreakTheLines)
{
    test::TempProgramFolder folder;
    const IniFile ini{folder / "Config/MainConfig.ini"};
    // Each row is section, key, value, and holds one bad part.
    const char *const bad[][3] = {
        {"S", "k", "a\r\nx=1"}, {"S", "k=x", "1"}, {"S]", "k", "1"}, {"S", " ", "1"}, {"S", "[k]", "1"}, {"S", ";k", "1"},
    };
    for (const auto &[section, key, value] : bad) {
        SCOPED_TRACE(std::string(section) + "/" + key);
        EXPECT_THROW(IniFile::writeBytes("", section, key, value), std::invalid_argument);
        try {
            ini.write(section, key, value);
            // Reached only when write did not throw.
            ADD_FAILURE() << "written";
        } catch (const ConfigError &error) {
            // The error text must contain the file name.
            EXPECT_NE(std::string(error.what()).find("MainConfig.ini"), std::string::npos) << error.what();
        }
    }
    // None of the refused writes left a file behind.
    EXPECT_FALSE(std::filesystem::exists(ini.file()));
}

// IniFile keeps no copy of the file: each read and each write opens it again.
TEST(IniFileTest, EveryCallSeesTheFileAsItIsNow)
{
    test::TempProgramFolder folder;
    const IniFile ini{folder / "Config/MainConfig.ini"};
    // A file that does not exist yet gives the default.
    EXPECT_EQ(ini.read("System", "Style", "beijing"), "beijing");

    // The first write creates the file with its section, using CR LF breaks.
    ini.write("System", "Style", "WLM");
    EXPECT_EQ(folder.readFile("Config/MainConfig.ini"), "[System]\r\nStyle=WLM\r\n");
    // Section and key match here in lower case.
    EXPECT_EQ(ini.read("system", "style", "beijing"), "WLM");

    // The file is changed directly, not through IniFile, and the next read sees the change.
    folder.writeFile("Config/MainConfig.ini", "[System]\nStyle=air\n");
    EXPECT_EQ(ini.read("System", "Style", "beijing"), "air");
}

// Read and write treat a file that cannot be read differently.
TEST(IniFileTest, RefusesToReplaceAFileItCannotRead)
{
    test::TempProgramFolder folder;
    // A directory stands at the file's path, so the file cannot be opened for reading.
    std::filesystem::create_directory(folder / "Config/MainConfig.ini");
    const IniFile ini{folder / "Config/MainConfig.ini"};
    // Reading falls back to the default.
    EXPECT_EQ(ini.read("System", "Style", "beijing"), "beijing");
    // Writing throws instead of putting a new file in place of contents it could not read.
    EXPECT_THROW(ini.write("System", "Style", "air"), ConfigError);
}

// Bytes no editor wrote: the reader gives the default or what the rules give,
// and a write still leaves a file in which the key reads back.
TEST(IniFileTest, SurvivesDamagedFiles)
{
    // Fixed-seed linear congruential bytes, the same 64 KiB on every run; the top byte of each
    // state is taken because the low bits of such a generator repeat with short periods.
    std::string garbage;
    std::uint32_t state = 12345;
    for (int i = 0; i < 65536; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the overflow here is defined.
        state = state * 1103515245 + 12345;
        garbage += static_cast<char>(state >> 24);
    }
    // Ten mebibytes, far over the value limit.
    const std::string tenMegabytes(10 * 1024 * 1024, 'x');
    // Random bytes, a huge value, a section line with no ], random bytes after a UTF-16 LE mark,
    // and a UTF-16 BE mark followed by one odd byte.
    const std::string files[] = {
        garbage,
        "[S]\r\nk=" + tenMegabytes + "\r\n",
        "[" + tenMegabytes,
        "\xFF\xFE" + garbage,
        "\xFE\xFF\x00",
    };
    for (const std::string &file : files) {
        const std::string value = IniFile::readBytes(file, "S", "k", "<default>");
        // Each of at most kMaxValueLength characters takes at most four UTF-8 bytes, so nothing
        // longer can come back.
        EXPECT_LE(value.size(), 4 * IniFile::kMaxValueLength);
        // The write must not throw, whatever the file held.
        const std::string written = IniFile::writeBytes(file, "S", "k", "新值");
        EXPECT_EQ(IniFile::readBytes(written, "S", "k", "<default>"), "新值");
    }
    // The huge value still reads as its first 2047 characters.
    EXPECT_EQ(IniFile::readBytes(files[1], "S", "k", ""), std::string(2047, 'x'));
}

}  // namespace
}  // namespace tockly
