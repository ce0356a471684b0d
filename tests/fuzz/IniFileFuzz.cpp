// libFuzzer target: any bytes as a settings file. Reading must give the
// default or a value of at most 2047 characters, and a write must leave a file
// in which the written value reads back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/IniFile.h"

namespace {

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using tockly::IniFile;
    const std::string_view file{reinterpret_cast<const char *>(data), size};

    const std::string value = IniFile::readBytes(file, "System", "Closetype", "<default>");
    if (CharacterCount(value) > IniFile::kMaxValueLength)
        __builtin_trap();

    const std::string written = IniFile::writeBytes(file, "System", "Closetype", "新 值");
    if (IniFile::readBytes(written, "system", "closetype", "<default>") != "新 值")
        __builtin_trap();
    // A second write finds the key the first one wrote and changes nothing else.
    if (IniFile::writeBytes(written, "System", "Closetype", "新 值") != written)
        __builtin_trap();
    return 0;
}
