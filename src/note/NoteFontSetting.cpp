/*
 * Converts the note's font colour and styles to and from their stored form. One table pairs each
 * style name with its QFont getter and setter, so writing and reading walk the names in the same
 * order.
 */
#include "note/NoteFontSetting.h"

#include <array>
#include <string_view>

#include <QStringList>

namespace note {

namespace {

struct StyleName {
    std::string_view name;
    bool (QFont::*get)() const;
    void (QFont::*set)(bool);
};

constexpr std::array<StyleName, 4> kStyleNames{{
    {"fsBold", &QFont::bold, &QFont::setBold},
    {"fsItalic", &QFont::italic, &QFont::setItalic},
    {"fsUnderline", &QFont::underline, &QFont::setUnderline},
    {"fsStrikeOut", &QFont::strikeOut, &QFont::setStrikeOut},
}};

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QColor ColourOfNumber(int number)
{
    // Example: 0x8B4215 gives red 0x15, green 0x42 and blue 0x8B.
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

int NumberOfColour(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QString StyleNames(const QFont &font)
{
    QStringList names;
    for (const StyleName &style : kStyleNames) {
        if ((font.*style.get)())
            names.append(Latin1(style.name));
    }
    // Example: a bold, underlined font gives "fsBold,fsUnderline".
    return names.join(u',');
}

void ApplyStyleNames(QFont &font, const QString &names)
{
    for (const StyleName &style : kStyleNames)
        (font.*style.set)(names.contains(Latin1(style.name)));
}

}  // namespace note
