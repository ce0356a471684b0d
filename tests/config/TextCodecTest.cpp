/*
 * Tests TextCodec's static helpers. encode turns UTF-8 text into GBK, UTF-8 or UTF-16 in either
 * byte order, and decode turns bytes back into UTF-8. Characters outside GBK go out as GB18030
 * four-byte sequences. Bytes that cannot be decoded, and UTF-8 that cannot be encoded, become
 * U+FFFD, and the input after them is still processed. detectBom, splitLines and withCrLf handle
 * marks and line breaks.
 */
#include "config/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tockly {
namespace {

using Encoding = TextCodec::Encoding;

// One row whose text and bytes must convert into each other in both directions.
struct RoundTripCase {
    const char *name;
    Encoding encoding;
    std::string text;
    std::string bytes;
};

const RoundTripCase kRoundTrips[] = {
    {"GBK Chinese font name", Encoding::Gbk, "黑体", "\xBA\xDA\xCC\xE5"},
    {"GBK path with ASCII", Encoding::Gbk, "D:\\音乐\\a.wav", "D:\\\xD2\xF4\xC0\xD6\\a.wav"},
    {"GBK euro sign of code page 936", Encoding::Gbk, "€", "\x80"},
    {"Hangul is not in GBK: GB18030 four bytes", Encoding::Gbk, "한", "\x83\x36\x84\x33"},
    {"emoji is not in GBK: GB18030 four bytes", Encoding::Gbk, "😀", "\x94\x39\xFC\x36"},
    {"UTF-16 LE with a surrogate pair", Encoding::Utf16Le, "黑😀", std::string("\xD1\x9E\x3D\xD8\x00\xDE", 6)},
    {"UTF-16 BE", Encoding::Utf16Be, "黑a", std::string("\x9E\xD1\x00\x61", 4)},
    {"UTF-8", Encoding::Utf8, "今日", "今日"},
};

TEST(TextCodecTest, RoundTripsTextThroughEachEncoding)
{
    for (const RoundTripCase &c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextCodec::encode(c.text, c.encoding), c.bytes);
        EXPECT_EQ(TextCodec::decode(c.bytes, c.encoding), c.text);
    }
}

struct BadInputCase {
    const char *name;
    Encoding encoding;
    std::string bytes;
    std::string text;
};

// A GBK lead byte without a valid trail byte gives one replacement, and the byte after it is
// decoded on its own, so the LF survives.
const BadInputCase kBadInputs[] = {
    {"GBK lead byte before a control byte", Encoding::Gbk, "a\x81\x0A" "b", "a\xEF\xBF\xBD\nb"},
    {"GBK lead byte at the end", Encoding::Gbk, "ab\xFE", "ab\xEF\xBF\xBD"},
    {"GBK byte 0xFF", Encoding::Gbk, "\xFF[x]", "\xEF\xBF\xBD[x]"},
    {"UTF-16 lone high surrogate", Encoding::Utf16Le, std::string("\x3D\xD8\x41\x00", 4), "\xEF\xBF\xBD" "A"},
    {"UTF-16 odd last byte", Encoding::Utf16Le, std::string("\x41\x00\x42", 3), "A\xEF\xBF\xBD"},
    {"UTF-8 stray continuation byte", Encoding::Utf8, "a\x80z", "a\xEF\xBF\xBDz"},
};

// Each bad sequence costs one replacement character, and decoding carries on with the bytes after
// it.
TEST(TextCodecTest, ReplacesUndecodableBytesAndGoesOn)
{
    for (const BadInputCase &c : kBadInputs) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextCodec::decode(c.bytes, c.encoding), c.text);
    }
}

TEST(TextCodecTest, EncodesInvalidUtf8AsReplacementCharacters)
{
    // The cut-off UTF-8 sequence becomes U+FFFD, which GBK lacks, so it goes out as four GB18030
    // bytes.
    EXPECT_EQ(TextCodec::encode("a\xC3", Encoding::Gbk), "a\x84\x31\xA4\x37");
    // The stray 0xFF becomes U+FFFD before it is encoded as UTF-16 BE.
    EXPECT_EQ(TextCodec::encode("\xFF" "b", Encoding::Utf16Be), std::string("\xFF\xFD\x00\x62", 4));
}

TEST(TextCodecTest, DetectsByteOrderMarks)
{
    EXPECT_EQ(TextCodec::detectBom("\xEF\xBB\xBFx"), Encoding::Utf8);
    EXPECT_EQ(TextCodec::detectBom("\xFF\xFEx"), Encoding::Utf16Le);
    EXPECT_EQ(TextCodec::detectBom("\xFE\xFFx"), Encoding::Utf16Be);
    // Two of the three UTF-8 mark bytes are no mark.
    EXPECT_EQ(TextCodec::detectBom("\xEF\xBB"), std::nullopt);
    EXPECT_EQ(TextCodec::detectBom(""), std::nullopt);
}

// CR LF is one break, and a lone CR or LF is one break each; n breaks give n+1 pieces.
TEST(TextCodecTest, SplitsLinesAtEveryKindOfBreak)
{
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(TextCodec::splitLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
    // Four breaks give five pieces, so a trailing break leaves an empty last line.
    EXPECT_EQ(TextCodec::splitLines("a\n\r\nb\r\r"), (Lines{"a", "", "b", "", ""}));
    // No breaks give one piece, so empty input is one empty line.
    EXPECT_EQ(TextCodec::splitLines(""), (Lines{""}));
    EXPECT_EQ(TextCodec::withCrLf("a\nb\rc\r\n"), "a\r\nb\r\nc\r\n");
}

}  // namespace
}  // namespace tockly
