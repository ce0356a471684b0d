#pragma once

// The desktop note's text file Config/Today.txt. The text is held as UTF-8
// with CR LF between lines and nothing after the last line. Reading recognises
// a UTF-8 or UTF-16 (either byte order) byte-order mark and takes any other
// file as GBK; writing uses the encoding of the last read, with the same mark,
// or GBK without a mark when nothing was read yet.

#include <filesystem>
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
    // CR LF. Throws ConfigError naming the file.
    void write(std::string_view text) const;

    // The codec on bytes held in memory. Bytes that are not valid in the
    // recognised encoding become U+FFFD (one per byte, per unit in UTF-16),
    // as the platform's own conversions do; a file is never refused for them.
    static Decoded decode(std::string_view bytes);
    static std::string encode(std::string_view text, TextCodec::Encoding encoding);

private:
    std::filesystem::path m_file;
    TextCodec::Encoding m_encoding{TextCodec::Encoding::Gbk};
};

}  // namespace tockly
