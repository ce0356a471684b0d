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
    return std::move(decoded.text);
}

void NoteText::write(std::string_view text) const
{
    AtomicFile::replace(m_file, encode(text, m_encoding));
}

NoteText::Decoded NoteText::decode(std::string_view bytes)
{
    const TextCodec::Encoding encoding = TextCodec::detectBom(bytes).value_or(TextCodec::Encoding::Gbk);
    bytes.remove_prefix(TextCodec::bom(encoding).size());
    return {TextCodec::withCrLf(TextCodec::decode(bytes, encoding)), encoding};
}

std::string NoteText::encode(std::string_view text, TextCodec::Encoding encoding)
{
    return std::string(TextCodec::bom(encoding)) + TextCodec::encode(TextCodec::withCrLf(text), encoding);
}

}  // namespace tockly
