/*
 * Reads and writes the note's settings through ConfigFiles. The look is three whole numbers. The
 * type is a mix of text and optional numbers, read in a fixed order. The heights are three
 * numbers. Tables pair values with their keys, so the reading order and the key that each menu
 * part writes come from data.
 */
#include "note/NoteSettings.h"

#include <array>
#include <utility>

#include "config/SettingKey.h"
#include "store/IntegerText.h"

namespace keys = tockly::keys;

namespace note {

namespace {

// Pairs each menu part with its key in section Today; WriteNoteLook writes the number to the key
// whose part matches.
constexpr std::array<std::pair<NoteLookPart, const tockly::SettingKey *>, 3> kLookKeys{{
    {NoteLookPart::Picture, &keys::TodaySkin},
    {NoteLookPart::Mode, &keys::TodayFormType},
    {NoteLookPart::Colour, &keys::TodayFormColor},
}};

// After the family, in the order a showing applies them.
constexpr std::array<std::pair<const tockly::SettingKey *, std::optional<int> NoteType::*>, 4> kHeightsAndSize{{
    {&keys::FormHeight, &NoteType::windowHeight},
    {&keys::PanelHeight, &NoteType::panelHeight},
    {&keys::MemoHeight, &NoteType::textHeight},
    {&keys::FontSize, &NoteType::pointSize},
}};

int ReadNumber(const tockly::ConfigFiles &config, const tockly::SettingKey &key)
{
    return tockly::ReadInteger<int>(config.read(key));
}

}  // namespace

NoteLook ReadNoteLook(const tockly::ConfigFiles &config)
{
    return {.picture = ReadNumber(config, keys::TodaySkin),
        .mode = ReadNumber(config, keys::TodayFormType),
        .colour = ReadNumber(config, keys::TodayFormColor)};
}

NoteType ReadNoteType(const tockly::ConfigFiles &config)
{
    NoteType type;
    // A value left unset stays none; false when the text is no number.
    const auto readNumber = [&config, &type](const tockly::SettingKey &key, std::optional<int> NoteType::*member) {
        const std::string text = config.read(key);
        // Empty text counts as unset rather than as a failure, so a file without the key reads
        // without error.
        if (text.empty())
            return true;
        try {
            type.*member = tockly::ReadInteger<int>(text);
            return true;
        } catch (const tockly::ConversionError &error) {
            type.unreadable = error.what();
            return false;
        }
    };
    // Style and family are plain text and cannot fail. The colour is read before the family, so a
    // colour that is no number leaves the family and all four numbers unset.
    type.style = config.read(keys::FontStyle);
    if (!readNumber(keys::FontColor, &NoteType::colour))
        return type;
    type.family = config.read(keys::FontName);
    for (const auto &[key, member] : kHeightsAndSize) {
        // The first failure ends the loop and leaves later members unset. Example: a bad
        // PanelHeight keeps windowHeight but leaves panelHeight, textHeight and pointSize unset.
        if (!readNumber(*key, member))
            break;
    }
    return type;
}

void WriteNoteLook(const tockly::ConfigFiles &config, NoteLookPart part, int number)
{
    for (const auto &[each, key] : kLookKeys) {
        if (each == part)
            config.write(*key, std::to_string(number));
    }
}

void WriteNoteFont(const tockly::ConfigFiles &config, const NoteType &font)
{
    // An unset size or colour is written as 0.
    config.write(keys::FontSize, std::to_string(font.pointSize.value_or(0)));
    config.write(keys::FontColor, std::to_string(font.colour.value_or(0)));
    config.write(keys::FontName, font.family);
    config.write(keys::FontStyle, font.style);
}

void WriteNoteHeights(const tockly::ConfigFiles &config, const NoteHeights &heights)
{
    config.write(keys::FormHeight, std::to_string(heights.window));
    config.write(keys::PanelHeight, std::to_string(heights.panel));
    config.write(keys::MemoHeight, std::to_string(heights.text));
}

}  // namespace note
