#pragma once

// The note grows with its text: the text field gets a line height of the font
// size plus 6 pixels per line and twice the font size besides, the panel 30
// pixels more (its caption and margin), the window 173 more (the picture
// above the panel and the web panel below). A font whose lines are taller
// than that, or lines that wrap, get the height the laid-out text needs:
// otherwise the field scrolls its first line out of sight.

#include <QString>

namespace note {

struct NoteHeights {
    int text{};
    int panel{};
    int window{};

    bool operator==(const NoteHeights &) const = default;
};

// Lines as the text field counts them: none for an empty text, and a line
// break at the very end opens no line of its own.
int LineCount(const QString &text);

// The heights for `lineCount` lines of `pointSize`-point type, the text field
// at least `neededText` pixels high.
NoteHeights FitHeights(int lineCount, int pointSize, int neededText = 0);

}  // namespace note
