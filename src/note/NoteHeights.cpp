/*
 * Counts a text's lines and derives the three stacked heights of the note from them.
 */
#include "note/NoteHeights.h"

#include <algorithm>

namespace note {

int LineCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const int breaks = static_cast<int>(text.count(u'\n'));
    return text.endsWith(u'\n') ? breaks : breaks + 1;
}

NoteHeights FitHeights(int lineCount, int pointSize, int neededText)
{
    // Example: 3 lines at 10 points give 3·16 + 20 = 68 for the text, 98 for the panel and 271 for
    // the window.
    const int text = std::max(lineCount * (pointSize + 6) + 2 * pointSize, neededText);
    return {text, text + 30, text + 30 + 173};
}

}  // namespace note
