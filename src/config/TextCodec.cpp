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

}  // namespace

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
