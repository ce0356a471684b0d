#pragma once

// The desktop note's settings as the files keep them, read and written here
// so that the window only applies them: its look in section Today of the main
// settings file; its type in section Title and its heights in section Height
// of the font settings file.

#include <optional>
#include <string>

#include "config/ConfigFiles.h"
#include "note/NoteHeights.h"

namespace note {

// Section Today: the numbers of kNotePictures, kNoteModes and kNoteColours.
struct NoteLook {
    int picture{1};
    int mode{1};
    int colour{1};
};

// The part of the look that one menu choice changes.
enum class NoteLookPart { Picture, Mode, Colour };

// Sections Title and Height, each value only when set, in the order a
// showing applies them. The first value that is no number ends the reading:
// the ones after it stay unset and `unreadable` says which text failed, so
// that a showing applies what comes before it and stops there.
struct NoteType {
    std::string style{};  // the style names (NoteFontSetting.h)
    std::optional<int> colour{};
    std::string family{};
    std::optional<int> windowHeight{};
    std::optional<int> panelHeight{};
    std::optional<int> textHeight{};
    std::optional<int> pointSize{};
    std::string unreadable{};
};

// Throws tockly::ConversionError when a value is no number, tockly::ConfigError
// when the file cannot be read.
NoteLook ReadNoteLook(const tockly::ConfigFiles &config);
// Throws tockly::ConfigError when the file cannot be read.
NoteType ReadNoteType(const tockly::ConfigFiles &config);

// Each throws tockly::ConfigError when the file cannot be written.
void WriteNoteLook(const tockly::ConfigFiles &config, NoteLookPart part, int number);
// "文字设置": style, colour, family and point size (all set).
void WriteNoteFont(const tockly::ConfigFiles &config, const NoteType &font);
void WriteNoteHeights(const tockly::ConfigFiles &config, const NoteHeights &heights);

}  // namespace note
