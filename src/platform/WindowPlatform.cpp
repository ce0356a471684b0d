/*
 * Asks Qt for X11 when the user named no platform and an X display is set.
 */
#include "platform/WindowPlatform.h"

#include <QGuiApplication>

#include "platform/UserEnvironment.h"

namespace platform {

QByteArray ChosenWindowPlatform(const QByteArray &userChoice, const QByteArray &display)
{
    if (!userChoice.isEmpty() || display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

void ChooseWindowPlatform()
{
    const QByteArray chosen = ChosenWindowPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    // Set through SetOwnVariable, so programs started for the user keep the user's own choice.
    if (!chosen.isEmpty())
        SetOwnVariable("QT_QPA_PLATFORM", chosen);
}

bool WindowPlacesReported()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace platform
