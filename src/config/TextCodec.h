#pragma once

// Conversion between the internal text form (UTF-8) and the encodings the
// settings and note files are stored in, through glibc iconv.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tockly {

class TextCodec final {
public:
    // Gbk is the ANSI code page of a Chinese system (code page 936), widened to
    // GB18030 for characters it lacks, so that no character is lost on writing.
    // Utf8 carries its byte-order mark; Utf8WithoutMark is how Linux editors
    // save UTF-8.
    enum class Encoding { Gbk, Utf8, Utf8WithoutMark, Utf16Le, Utf16Be };

    // The encoding announced by a byte-order mark at the start of the bytes.
    static std::optional<Encoding> detectBom(std::string_view bytes);
    // The encoding of a settings or note file: the one its byte-order mark
    // announces; without a mark, Utf8WithoutMark for valid UTF-8 that holds a
    // character of three bytes or more (every Chinese character is one; GBK
    // text almost never forms such sequences, while UTF-8 Chinese text is
    // often valid GBK), otherwise Gbk.
    static Encoding detect(std::string_view bytes);
    // The byte-order mark of an encoding; empty for Gbk and Utf8WithoutMark.
    static std::string_view bom(Encoding encoding);

    // Bytes without a byte-order mark to UTF-8. A byte sequence the encoding
    // does not define becomes U+FFFD, one per byte (per unit of UTF-16).
    static std::string decode(std::string_view bytes, Encoding encoding);
    // UTF-8 to bytes without a byte-order mark. Invalid UTF-8 becomes U+FFFD,
    // one per byte.
    static std::string encode(std::string_view text, Encoding encoding);

    // The lines of a text, each line break being CR LF, LF or a lone CR. A text
    // that ends with a line break ends with an empty line.
    static std::vector<std::string_view> splitLines(std::string_view text);
    // The same text with every line break made CR LF.
    static std::string withCrLf(std::string_view text);
};

}  // namespace tockly
