#pragma once

// An initialisation file by the Windows rules: "[Section]" lines, "key=value"
// lines, section and key names compared without regard to (ASCII) case, the
// first matching section and key winning. A file is read and written in the
// encoding TextCodec::detect finds (a byte-order mark, UTF-8 without one, or
// GBK); a write changes only the line it writes, every other line keeps its
// bytes and its line break. Every call opens the file, does one thing and
// closes it again.

#include <filesystem>
#include <string>
#include <string_view>

namespace tockly {

class IniFile final {
public:
    // The longest value a read returns, in characters.
    static constexpr std::size_t kMaxValueLength = 2047;

    explicit IniFile(std::filesystem::path file);

    const std::filesystem::path &file() const { return m_file; }

    // The value of the key: the text after the first "=" without surrounding
    // blanks and without one pair of enclosing quotes, cut at kMaxValueLength
    // characters. A missing or unreadable file, section or key gives the
    // default; a key with an empty value gives the empty text.
    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue) const;

    // Replaces the value of the key in place, or adds the key at the end of its
    // section, or the section with the key at the end of the file (new lines
    // end with CR LF); the whole file is then replaced (AtomicFile). Throws ConfigError naming the file
    // when it cannot be read or written, or when a name or the value would
    // break the file's lines.
    void write(std::string_view section, std::string_view key, std::string_view value) const;

    // The same rules on the bytes of a file held in memory.
    static std::string readBytes(std::string_view fileBytes, std::string_view section, std::string_view key,
                                 std::string_view defaultValue);
    static std::string writeBytes(std::string_view fileBytes, std::string_view section, std::string_view key,
                                  std::string_view value);

private:
    std::filesystem::path m_file;
};

}  // namespace tockly
