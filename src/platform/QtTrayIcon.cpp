#include "platform/QtTrayIcon.h"

#include <QMenu>

namespace platform {

namespace {

// How long a balloon stays. Windows never shows one for less than about ten
// seconds whatever it is asked; Qt's own balloon (desktops without a
// notification service) honours the figure exactly, so it is given the
// shortest time Windows would show.
constexpr int kBalloonMilliseconds = 10000;

}  // namespace

bool QtTrayIcon::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::setup(const QIcon &icon, const QString &toolTip, QMenu *menu, std::function<void()> onDoubleClick)
{
    m_icon.setIcon(icon);
    m_icon.setToolTip(toolTip);
    m_icon.setContextMenu(menu);
    QObject::connect(&m_icon, &QSystemTrayIcon::activated, &m_icon,
                     [onDoubleClick = std::move(onDoubleClick)](QSystemTrayIcon::ActivationReason reason) {
                         // Desktops that speak StatusNotifierItem report a click on the icon
                         // only as Trigger, never as a double-click; without it a hidden
                         // window could not be brought back there.
                         if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
                             onDoubleClick();
                     });
}

void QtTrayIcon::show()
{
    m_icon.show();
}

void QtTrayIcon::hide()
{
    m_icon.hide();
}

bool QtTrayIcon::visible() const
{
    return m_icon.isVisible();
}

void QtTrayIcon::showBalloon(const QString &title, const QString &text)
{
    m_icon.showMessage(title, text, QSystemTrayIcon::Information, kBalloonMilliseconds);
}

}  // namespace platform
