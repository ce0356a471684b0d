/*
 * Cleans outside text by walking it one UTF-8 code point at a time. decode checks each sequence.
 * clean puts U+FFFD in place of bad bytes and a blank in place of control characters, and keeps
 * line breaks when asked. IsUtf8 uses the same decoder only to accept or reject. PrintableField
 * escapes byte by byte without decoding.
 */
#include "store/FieldText.h"

#include <array>
#include <optional>

namespace tockly {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct CodePoint {
    char32_t value;
    std::size_t length;  // bytes taken from the text
};

// The code point at `at`, or none when the bytes there are no valid UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<CodePoint> decode(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return CodePoint{lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // The high bits of the lead byte give the sequence length and the payload bits it carries. For
    // example, 0xE4 matches 1110xxxx, so the sequence is three bytes and the value starts as 0x4.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text counts as invalid and is never read past the end.
    if (at + length > text.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // smallest rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it fails.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return CodePoint{value, length};
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string clean(std::string_view text, bool keepLineBreaks)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<CodePoint> point = decode(text, at);
        if (!point) {
            out += kReplacement;
            // Only the first bad byte is replaced, and decoding resumes at the next byte. Each
            // stray byte of a broken sequence therefore gets its own U+FFFD.
            ++at;
            continue;
        }
        if (keepLineBreaks && (point->value == '\n' || point->value == '\r')) {
            out += '\n';
            // CR LF is one break.
            if (point->value == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
        } else if (isControl(point->value)) {
            out += ' ';
        } else {
            out.append(text.substr(at, point->length));
        }
        at += point->length;
    }
    return out;
}

}  // namespace

std::string OneLineText(std::string_view text)
{
    return clean(text, false);
}

std::string MultiLineText(std::string_view text)
{
    return clean(text, true);
}

bool IsUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<CodePoint> point = decode(text, at);
        if (!point)
            return false;
        at += point->length;
    }
    return true;
}

std::string PrintableField(std::string_view text)
{
    static constexpr std::array<char, 16> kHex{
        '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            // Tab, LF, CR and backslash are handled above. Other C0 bytes and DEL become \xHH, so
            // byte 0x1B gives \x1B. Bytes from 0x80 up pass unchanged, so UTF-8 text stays
            // readable.
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0x0F];
            } else {
                out += c;
            }
        }
    }
    return out;
}

}  // namespace tockly
