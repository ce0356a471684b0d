#pragma once

// The desktop note's text file Config/Today.txt. The text is held as UTF-8
// with CR LF between lines and nothing after the last line. Reading finds the
// encoding with TextCodec::detect (a UTF-8 or UTF-16 byte-order mark, UTF-8
// without a mark, or GBK); writing uses the encoding of the last read, with
// the same mark, or GBK without a mark when nothing was read yet. A note
// written back unedited leaves the file's bytes as they are.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "config/TextCodec.h"

namespace tockly {

class NoteText final {
public:
    struct Decoded {
        std::string text;
        TextCodec::Encoding encoding;
    };

    explicit NoteText(std::filesystem::path file);

    const std::filesystem::path &file() const { return m_file; }
    TextCodec::Encoding encoding() const { return m_encoding; }

    // The text of the file, every line break made CR LF; remembers its
    // encoding. Throws ConfigError naming the file when it is missing or
    // cannot be read.
    std::string read();
    // Replaces the whole file (AtomicFile) by the text, every line break made
    // CR LF; does nothing when that is the text the file already holds (as the
    // last read or write left it), so that an unedited note keeps the bytes
    // the encoding cannot hold and its other line breaks. Throws ConfigError
    // naming the file.
    void write(std::string_view text);

    // The codec on bytes held in memory. Bytes that are not valid in the
    // recognised encoding become U+FFFD (one per byte, per unit in UTF-16),
    // as the platform's own conversions do; a file is never refused for them.
    static Decoded decode(std::string_view bytes);
    static std::string encode(std::string_view text, TextCodec::Encoding encoding);

private:
    std::filesystem::path m_file;
    TextCodec::Encoding m_encoding{TextCodec::Encoding::Gbk};
    std::optional<std::string> m_fileText;  // the text the last read or write found or left
};

}  // namespace tockly
