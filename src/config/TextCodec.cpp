#include "config/TextCodec.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include <iconv.h>

namespace tockly {
namespace {

struct EncodingInfo {
    TextCodec::Encoding encoding;
    const char *iconvName;
    // Tried for one spot the first converter rejects; GB18030 is a superset
    // of GBK with the same bytes for every GBK character.
    const char *fallbackName;
    std::size_t unitSize;  // bytes skipped over an undecodable spot
    std::string_view bom;
    std::string_view replacement;  // U+FFFD in this encoding
};

constexpr std::array kEncodings{
    EncodingInfo{TextCodec::Encoding::Gbk, "GBK", "GB18030", 1, "", "\x84\x31\xA4\x37"},
    EncodingInfo{TextCodec::Encoding::Utf8, "UTF-8", nullptr, 1, "\xEF\xBB\xBF", "\xEF\xBF\xBD"},
    EncodingInfo{TextCodec::Encoding::Utf8WithoutMark, "UTF-8", nullptr, 1, "", "\xEF\xBF\xBD"},
    EncodingInfo{TextCodec::Encoding::Utf16Le, "UTF-16LE", nullptr, 2, "\xFF\xFE", "\xFD\xFF"},
    EncodingInfo{TextCodec::Encoding::Utf16Be, "UTF-16BE", nullptr, 2, "\xFE\xFF", "\xFF\xFD"},
};

constexpr std::string_view kUtf8Replacement{"\xEF\xBF\xBD"};

const EncodingInfo &Info(TextCodec::Encoding encoding)
{
    for (const EncodingInfo &info : kEncodings) {
        if (info.encoding == encoding)
            return info;
    }
    throw std::logic_error("unknown text encoding");
}

class Converter final {
public:
    Converter(const char *to, const char *from) : m_handle{::iconv_open(to, from)}
    {
        if (m_handle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Converter() { ::iconv_close(m_handle); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts as much of the input as it can and appends it to the output;
    // returns the number of input bytes consumed. Stops at the first spot
    // that it cannot convert.
    std::size_t convert(std::string_view input, std::string &output)
    {
        ::iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(input.data());
        std::size_t inLeft = input.size();
        std::array<char, 4096> buffer;  // not cleared: it is called once per bad byte of a damaged file
        while (inLeft > 0) {
            char *out = buffer.data();
            std::size_t outLeft = buffer.size();
            const std::size_t result = ::iconv(m_handle, &in, &inLeft, &out, &outLeft);
            output.append(buffer.data(), buffer.size() - outLeft);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
                break;
        }
        return input.size() - inLeft;
    }

private:
    iconv_t m_handle;
};

// The longest byte sequence of one character in any of the encodings above.
constexpr std::size_t kLongestCharacter = 4;

std::string Convert(std::string_view input, const char *to, const char *from, const char *fallbackFrom, const char *fallbackTo,
                    std::size_t skip, std::string_view replacement)
{
    Converter converter{to, from};
    std::optional<Converter> fallback;
    if (fallbackFrom != nullptr)
        fallback.emplace(fallbackTo, fallbackFrom);
    std::string output;
    output.reserve(input.size() + input.size() / 2);
    while (!input.empty()) {
        input.remove_prefix(converter.convert(input, output));
        if (input.empty())
            break;
        std::size_t consumed = 0;
        if (fallback)
            consumed = fallback->convert(input.substr(0, kLongestCharacter), output);
        if (consumed == 0) {
            output.append(replacement);
            consumed = std::min(skip, input.size());
        }
        input.remove_prefix(consumed);
    }
    return output;
}

// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF) that holds at least one character of three bytes
// or more.
bool IsUtf8WithWideCharacter(std::string_view bytes)
{
    bool wide = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence and the range of its second byte.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        wide = wide || length >= 3;
        i += length;
    }
    return wide;
}

}  // namespace

TextCodec::Encoding TextCodec::detect(std::string_view bytes)
{
    if (const std::optional<Encoding> marked = detectBom(bytes))
        return *marked;
    return IsUtf8WithWideCharacter(bytes) ? Encoding::Utf8WithoutMark : Encoding::Gbk;
}

std::optional<TextCodec::Encoding> TextCodec::detectBom(std::string_view bytes)
{
    for (const EncodingInfo &info : kEncodings) {
        if (!info.bom.empty() && bytes.starts_with(info.bom))
            return info.encoding;
    }
    return std::nullopt;
}

std::string_view TextCodec::bom(Encoding encoding)
{
    return Info(encoding).bom;
}

std::string TextCodec::decode(std::string_view bytes, Encoding encoding)
{
    const EncodingInfo &info = Info(encoding);
    return Convert(bytes, "UTF-8", info.iconvName, info.fallbackName, "UTF-8", info.unitSize, kUtf8Replacement);
}

std::string TextCodec::encode(std::string_view text, Encoding encoding)
{
    const EncodingInfo &info = Info(encoding);
    return Convert(text, info.iconvName, "UTF-8", info.fallbackName ? "UTF-8" : nullptr, info.fallbackName, 1, info.replacement);
}

std::vector<std::string_view> TextCodec::splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string TextCodec::withCrLf(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    bool first = true;
    for (std::string_view line : splitLines(text)) {
        if (!first)
            result.append("\r\n");
        result.append(line);
        first = false;
    }
    return result;
}

}  // namespace tockly
