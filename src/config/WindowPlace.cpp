/*
 * Reads and writes the note window's place as five integers in one INI section, each under a key
 * name and default from SettingKey. Reading turns each stored text into an int through a chain of
 * fallbacks. Writing stores the window state first, then the four sides only when the window is
 * not maximised.
 */
#include "config/WindowPlace.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "config/IniFile.h"
#include "config/SettingKey.h"

namespace tockly {

namespace {

// Accepts only a whole decimal integer that fits in an int, with an optional minus sign: "-5"
// gives -5, while "12px", " 12", "+3" and "" give nothing.
std::optional<int> IntegerOf(std::string_view text)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The empty check covers text whose data pointer may be null; a trailing character leaves stop
    // short of end, and an out-of-range number sets error.
    if (text.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

int ReadPlaceKey(const IniFile &file, const WindowPlaceKey &key)
{
    // A missing key yields the default text itself; a present but unreadable value falls back to
    // the default parsed the same way, and to 0 if even the default does not read.
    return IntegerOf(file.read(keys::WindowPlaceSection, key.key, key.defaultValue))
        .value_or(IntegerOf(key.defaultValue).value_or(0));
}

}  // namespace

WindowPlace ReadWindowPlace(const std::filesystem::path &file)
{
    const IniFile ini{file};
    // The braces follow WindowPlace's member order: left, top, width, height, state.
    return {ReadPlaceKey(ini, keys::PlaceLeft), ReadPlaceKey(ini, keys::PlaceTop), ReadPlaceKey(ini, keys::PlaceWidth),
            ReadPlaceKey(ini, keys::PlaceHeight), ReadPlaceKey(ini, keys::PlaceWindowState)};
}

void WriteWindowPlace(const std::filesystem::path &file, const WindowPlace &place)
{
    const IniFile ini{file};
    // Written before the early return, so a maximised window still records its state.
    ini.write(keys::WindowPlaceSection, keys::PlaceWindowState.key, std::to_string(place.state));
    if (place.state == WindowPlace::kMaximised)
        return;
    // Each pair holds a reference to the key constant and the side's value, written in this order
    // after the state.
    const std::array<std::pair<const WindowPlaceKey &, int>, 4> sides{{
        {keys::PlaceLeft, place.left},
        {keys::PlaceTop, place.top},
        {keys::PlaceWidth, place.width},
        {keys::PlaceHeight, place.height},
    }};
    for (const auto &[key, value] : sides)
        ini.write(keys::WindowPlaceSection, key.key, std::to_string(value));
}

}  // namespace tockly
