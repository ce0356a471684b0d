#pragma once

// The notification-area (tray) icon of the main window: picture, hint, menu,
// double-click and balloon. Tests use a fake that says whether a tray exists
// and records the balloons shown.

#include <functional>

class QIcon;
class QMenu;
class QString;

namespace platform {

class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // Whether the desktop has a notification area to show the icon in.
    virtual bool available() const = 0;

    // Picture, hint text, right-click menu and the action of a double-click.
    virtual void setup(const QIcon &icon, const QString &toolTip, QMenu *menu, std::function<void()> onDoubleClick) = 0;

    virtual void show() = 0;
    // Removes the icon from the notification area.
    virtual void hide() = 0;
    virtual bool visible() const = 0;

    // A balloon (desktop notification) with the information icon.
    virtual void showBalloon(const QString &title, const QString &text) = 0;
};

}  // namespace platform
