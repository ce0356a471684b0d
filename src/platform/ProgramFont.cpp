/*
 * Puts the CJK face first, with the current family as fallback, at 12 pixels as the application
 * font.
 */
#include "platform/ProgramFont.h"

#include <QApplication>
#include <QFont>

namespace platform {

void UseProgramFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), font.family()});
    font.setPixelSize(12);
    QApplication::setFont(font);
}

}  // namespace platform
