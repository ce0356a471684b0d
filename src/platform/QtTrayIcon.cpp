#include "platform/QtTrayIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace platform {

namespace {

// How long a balloon stays. Windows never shows one for less than about ten
// seconds whatever it is asked; Qt's own balloon (desktops without a
// notification service) honours the figure exactly, so it is given the
// shortest time Windows would show.
constexpr int kBalloonMilliseconds = 10000;

}  // namespace

QtTrayIcon::QtTrayIcon() = default;

QtTrayIcon::~QtTrayIcon() = default;

bool QtTrayIcon::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::setup(const QIcon &icon, const QString &toolTip, QMenu *menu, std::function<void()> onDoubleClick)
{
    m_picture = icon;
    m_toolTip = toolTip;
    m_menu = menu;
    m_onDoubleClick = std::move(onDoubleClick);
}

void QtTrayIcon::show()
{
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>(m_picture);
        m_icon->setToolTip(m_toolTip);
        m_icon->setContextMenu(m_menu);
        QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             // Desktops that speak StatusNotifierItem report a click on the icon
                             // only as Trigger, never as a double-click; without it a hidden
                             // window could not be brought back there.
                             if ((reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
                                 && m_onDoubleClick)
                                 m_onDoubleClick();
                         });
    }
    m_icon->show();
}

void QtTrayIcon::hide()
{
    if (m_icon)
        m_icon->hide();
}

bool QtTrayIcon::visible() const
{
    return m_icon && m_icon->isVisible();
}

void QtTrayIcon::showBalloon(const QString &title, const QString &text)
{
    if (m_icon)
        m_icon->showMessage(title, text, QSystemTrayIcon::Information, kBalloonMilliseconds);
}

}  // namespace platform
