/*
 * Reads and writes the note file through AtomicFile and TextCodec: read decodes the bytes and
 * remembers their encoding and text, which write then uses to encode and to skip an unchanged
 * note.
 */
#include "config/NoteText.h"

#include <optional>
#include <system_error>
#include <utility>

#include "config/AtomicFile.h"
#include "config/ConfigError.h"

namespace tockly {

NoteText::NoteText(std::filesystem::path file) : m_file{std::move(file)}
{
}

std::string NoteText::read()
{
    std::error_code error;
    const std::optional<std::string> bytes = AtomicFile::read(m_file, error);
    if (!bytes)
        throw ConfigError("cannot read " + m_file.string() + ": " + error.message());
    Decoded decoded = decode(*bytes);
    m_encoding = decoded.encoding;
    m_fileText = decoded.text;
    return std::move(decoded.text);
}

void NoteText::write(std::string_view text)
{
    std::string withCrLf = TextCodec::withCrLf(text);
    // A note never read has no remembered text, so its first write always replaces the file.
    if (m_fileText == withCrLf)
        return;
    AtomicFile::replace(m_file, encode(withCrLf, m_encoding));
    m_fileText = std::move(withCrLf);
}

NoteText::Decoded NoteText::decode(std::string_view bytes)
{
    const TextCodec::Encoding encoding = TextCodec::detect(bytes);
    // The mark is dropped before decoding; encode puts it back.
    bytes.remove_prefix(TextCodec::bom(encoding).size());
    return {TextCodec::withCrLf(TextCodec::decode(bytes, encoding)), encoding};
}

std::string NoteText::encode(std::string_view text, TextCodec::Encoding encoding)
{
    return std::string(TextCodec::bom(encoding)) + TextCodec::encode(TextCodec::withCrLf(text), encoding);
}

}  // namespace tockly
