#pragma once

// Reading the integers that task rows store as text: the repetition code, the
// run mode of a program task and the id.

#include <charconv>
#include <string>
#include <string_view>

#include "lunar/DateText.h"

namespace tockly {

// A decimal integer with an optional leading "-" and nothing else around it.
// Anything else, or a value out of range of Integer, throws ConversionError
// naming the text.
template <typename Integer>
Integer ReadInteger(std::string_view text)
{
    Integer value{};
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end)
        throw ConversionError("'" + std::string(text) + "' is not a valid integer");
    return value;
}

}  // namespace tockly
