#include "note/NoteHeights.h"

namespace note {

int LineCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const int breaks = static_cast<int>(text.count(u'\n'));
    return text.endsWith(u'\n') ? breaks : breaks + 1;
}

NoteHeights FitHeights(int lineCount, int pointSize)
{
    const int text = lineCount * (pointSize + 6) + 2 * pointSize;
    return {text, text + 30, text + 30 + 173};
}

}  // namespace note
