#pragma once

// How the note's font is kept in section Title of the font settings file:
// the colour as one number with red in the low byte, green in the second and
// blue in the third, and the styles as the names "fsBold", "fsItalic",
// "fsUnderline", "fsStrikeOut" in that order, separated by commas.

#include <QColor>
#include <QFont>
#include <QString>

namespace note {

QColor ColourOfNumber(int number);
int NumberOfColour(const QColor &colour);

// The names of the font's styles, or the empty text when it has none.
QString StyleNames(const QFont &font);
// Gives the font each style whose name occurs anywhere in `names` and takes
// away the others.
void ApplyStyleNames(QFont &font, const QString &names);

}  // namespace note
