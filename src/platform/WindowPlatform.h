#pragma once

// The window system the program runs on, chosen before the application object
// is made. The note needs global window places and the desktop layer, which
// Wayland does not give to ordinary windows, so where an X display is
// reachable (XWayland under a Wayland session) the program runs on X11
// unless the user chose a platform with QT_QPA_PLATFORM.

#include <QByteArray>

namespace platform {

// The platform to ask Qt for: "xcb" when the user chose none and an X
// display is available, else empty (Qt's own choice, or the user's).
QByteArray ChosenWindowPlatform(const QByteArray &userChoice, const QByteArray &display);

// Applies ChosenWindowPlatform to this process's QT_QPA_PLATFORM.
void ChooseWindowPlatform();

// Whether the window system reports where windows stand on the screen; under
// native Wayland it does not, and a place read back from a window is made up.
bool WindowPlacesReported();

}  // namespace platform
