#include "config/IniFile.h"

#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "config/AtomicFile.h"
#include "config/ConfigError.h"
#include "config/TextCodec.h"

namespace tockly {
namespace {

constexpr std::string_view kBlanks{" \t"};

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII only: the bytes of other UTF-8 characters compare as they are.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// The name of a section line "[name]"; a line whose "[" is never closed is
// an ordinary line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    const std::size_t close = line.rfind(']');
    if (!line.starts_with('[') || close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// A "key=value" line; lines without "=" and comment lines (";") hold no key.
std::optional<KeyLine> ParseKeyLine(std::string_view line)
{
    line = Trim(line);
    const std::size_t equals = line.find('=');
    if (line.starts_with(';') || equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The first characters of a UTF-8 text; never cuts inside a character.
std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && count-- == 0)
            return text.substr(0, i);
    }
    return text;
}

// One line of a file as its bytes: the text and the line break after it
// (empty for a last line without one).
struct RawLine {
    std::string_view bytes;
    std::string_view lineBreak;
};

// The lines of the bytes of a file (its mark removed). A line break is CR LF,
// LF or a lone CR, in the units of the encoding: no byte of a GBK or UTF-8
// character is CR or LF, while in UTF-16 they are whole two-byte units.
std::size_t UnitSize(TextCodec::Encoding encoding)
{
    return encoding == TextCodec::Encoding::Utf16Le || encoding == TextCodec::Encoding::Utf16Be ? 2 : 1;
}

std::vector<RawLine> SplitRawLines(std::string_view bytes, TextCodec::Encoding encoding)
{
    const std::size_t unit = UnitSize(encoding);
    const bool utf16 = unit == 2;
    const auto unitAt = [&](std::size_t i) -> char {
        if (!utf16)
            return bytes[i];
        const char high = encoding == TextCodec::Encoding::Utf16Le ? bytes[i + 1] : bytes[i];
        const char low = encoding == TextCodec::Encoding::Utf16Le ? bytes[i] : bytes[i + 1];
        return high == '\0' ? low : 'x';
    };
    std::vector<RawLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i + unit <= bytes.size(); i += unit) {
        const char c = unitAt(i);
        if (c != '\r' && c != '\n')
            continue;
        std::size_t breakLength = unit;
        if (c == '\r' && i + 2 * unit <= bytes.size() && unitAt(i + unit) == '\n')
            breakLength += unit;
        lines.push_back({bytes.substr(start, i - start), bytes.substr(i, breakLength)});
        i += breakLength - unit;
        start = i + unit;
    }
    if (start < bytes.size())  // the break after the last line ends it, it starts none
        lines.push_back({bytes.substr(start), {}});
    return lines;
}

// The lines of a file, as bytes and decoded. Lines a write does not change
// go back as the bytes they were, whatever those bytes are. The text is
// decoded at once (one converter, not one per line); decoding turns every
// line break into the same break and makes none of other bytes, so its lines
// are the lines of the bytes. Not movable: the lines point into the text.
class Document final {
public:
    explicit Document(std::string_view bytes) : encoding{TextCodec::detect(bytes)}
    {
        bytes.remove_prefix(TextCodec::bom(encoding).size());
        raw = SplitRawLines(bytes, encoding);
        text = TextCodec::decode(bytes, encoding);
        lines = TextCodec::splitLines(text);
        if (lines.back().empty())  // the break after the last line ends it, it starts none
            lines.pop_back();
    }
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    TextCodec::Encoding encoding;
    std::vector<RawLine> raw;
    std::string text;
    std::vector<std::string_view> lines;
};

struct Location {
    std::optional<std::size_t> keyLine;  // the key's line in its section
    std::optional<std::size_t> section;  // the first section of the name
    std::size_t sectionEnd{0};           // after the last line of the section that is not blank
};

Location Find(const Document &document, std::string_view section, std::string_view key)
{
    Location found;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const std::string_view line = document.lines[i];
        if (const std::optional<std::string_view> name = SectionName(line)) {
            if (found.section)
                break;
            if (EqualNoCase(*name, section)) {
                found.section = i;
                found.sectionEnd = i + 1;
            }
            continue;
        }
        if (!found.section)
            continue;
        if (!Trim(line).empty())
            found.sectionEnd = i + 1;
        const std::optional<KeyLine> keyLine = ParseKeyLine(line);
        if (keyLine && EqualNoCase(keyLine->key, key)) {
            found.keyLine = i;
            break;
        }
    }
    return found;
}

// Why the names or the value cannot be written, or nothing when they can: a
// line break would split the line, and a key with "=" or starting like a
// section or comment line, or a section name with "]", would be read back as
// something else.
std::optional<std::string> Unwritable(std::string_view section, std::string_view key, std::string_view value)
{
    constexpr std::string_view kBreaks{"\r\n"};
    if (section.find_first_of(kBreaks) != std::string_view::npos || section.find(']') != std::string_view::npos)
        return "the section name \"" + std::string(section) + "\" cannot be written";
    const std::string_view trimmedKey = Trim(key);
    if (trimmedKey.empty() || trimmedKey.starts_with('[') || trimmedKey.starts_with(';') ||
        key.find_first_of(kBreaks) != std::string_view::npos || key.find('=') != std::string_view::npos)
        return "the key \"" + std::string(key) + "\" cannot be written";
    if (value.find_first_of(kBreaks) != std::string_view::npos)
        return "the value of \"" + std::string(key) + "\" holds a line break";
    return std::nullopt;
}

}  // namespace

IniFile::IniFile(std::filesystem::path file) : m_file{std::move(file)}
{
}

std::string IniFile::read(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    std::error_code error;
    const std::optional<std::string> bytes = AtomicFile::read(m_file, error);
    if (!bytes)
        return std::string(defaultValue);
    return readBytes(*bytes, section, key, defaultValue);
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) const
{
    if (const std::optional<std::string> reason = Unwritable(section, key, value))
        throw ConfigError("cannot write " + m_file.string() + ": " + *reason);
    std::error_code error;
    std::optional<std::string> bytes = AtomicFile::read(m_file, error);
    // A file that exists but cannot be read must not be replaced by one key.
    if (!bytes && error != std::errc::no_such_file_or_directory)
        throw ConfigError("cannot write " + m_file.string() + ": cannot read it: " + error.message());
    AtomicFile::replace(m_file, writeBytes(bytes.value_or(std::string{}), section, key, value));
}

std::string IniFile::readBytes(std::string_view fileBytes, std::string_view section, std::string_view key,
                               std::string_view defaultValue)
{
    const Document document{fileBytes};
    const Location found = Find(document, Trim(section), Trim(key));
    if (!found.keyLine)
        return std::string(defaultValue);
    const std::string_view value = ParseKeyLine(document.lines[*found.keyLine])->value;
    return std::string(FirstCharacters(Unquote(value), kMaxValueLength));
}

std::string IniFile::writeBytes(std::string_view fileBytes, std::string_view section, std::string_view key,
                                std::string_view value)
{
    if (const std::optional<std::string> reason = Unwritable(section, key, value))
        throw std::invalid_argument(*reason);
    section = Trim(section);
    key = Trim(key);
    const Document document{fileBytes};
    const Location found = Find(document, section, key);
    const auto encoded = [&](std::string_view text) { return TextCodec::encode(text, document.encoding); };
    const std::string newBreak = encoded("\r\n");

    // Every line but the one written keeps its bytes; a last line without a
    // break gets one when a line follows it.
    std::string bytes{TextCodec::bom(document.encoding)};
    bool broken = true;  // whether the bytes so far end with a line break
    const auto addLine = [&](std::string_view lineBytes, std::string_view lineBreak) {
        if (!broken)
            bytes.append(newBreak);
        bytes.append(lineBytes).append(lineBreak);
        broken = !lineBreak.empty();
    };
    const std::string keyLine = encoded(std::string(key) + "=" + std::string(value));
    const std::size_t insertAt = found.keyLine ? document.raw.size() + 1
                                 : found.section ? found.sectionEnd
                                                 : document.raw.size();
    for (std::size_t i = 0; i <= document.raw.size(); ++i) {
        if (i == insertAt) {
            if (!found.section)
                addLine(encoded(std::string("[").append(section).append("]")), newBreak);
            addLine(keyLine, newBreak);
        }
        if (i == document.raw.size())
            break;
        const RawLine &line = document.raw[i];
        if (found.keyLine == i) {
            const std::string_view fileKey = ParseKeyLine(document.lines[i])->key;
            addLine(encoded(std::string(fileKey) + "=" + std::string(value)), line.lineBreak);
        } else if (insertAt == document.raw.size() && line.bytes.size() % UnitSize(document.encoding) != 0) {
            // A last line that ends inside a UTF-16 unit would shift every unit
            // after it: it is written as it reads.
            addLine(encoded(document.lines[i]), line.lineBreak);
        } else {
            addLine(line.bytes, line.lineBreak);
        }
    }
    return bytes;
}

}  // namespace tockly
