#pragma once

#include <QSystemTrayIcon>

#include "platform/TrayIcon.h"

namespace platform {

// The tray icon of the desktop through QSystemTrayIcon.
class QtTrayIcon final : public TrayIcon {
public:
    QtTrayIcon() = default;
    QtTrayIcon(const QtTrayIcon &) = delete;
    QtTrayIcon &operator=(const QtTrayIcon &) = delete;

    bool available() const override;
    void setup(const QIcon &icon, const QString &toolTip, QMenu *menu, std::function<void()> onDoubleClick) override;
    void show() override;
    void hide() override;
    bool visible() const override;
    void showBalloon(const QString &title, const QString &text) override;

private:
    QSystemTrayIcon m_icon;
};

}  // namespace platform
