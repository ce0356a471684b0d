// libFuzzer target: any bytes as the note text file. The text read has only
// CR LF line breaks, and writing it back and reading again gives the same text
// in the same encoding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/NoteText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using tockly::NoteText;
    const NoteText::Decoded decoded = NoteText::decode({reinterpret_cast<const char *>(data), size});

    const std::string_view text = decoded.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool strayCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        const bool strayLf = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
        if (strayCr || strayLf)
            __builtin_trap();
    }

    const NoteText::Decoded again = NoteText::decode(NoteText::encode(decoded.text, decoded.encoding));
    if (again.text != decoded.text || again.encoding != decoded.encoding)
        __builtin_trap();
    return 0;
}
