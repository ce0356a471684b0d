#pragma once

#include <memory>

#include <QIcon>
#include <QPointer>
#include <QString>

#include "platform/TrayIcon.h"

class QSystemTrayIcon;

namespace platform {

// The tray icon of the desktop through QSystemTrayIcon, made when first
// shown: making one talks to the desktop for some milliseconds.
class QtTrayIcon final : public TrayIcon {
public:
    QtTrayIcon();
    ~QtTrayIcon() override;
    QtTrayIcon(const QtTrayIcon &) = delete;
    QtTrayIcon &operator=(const QtTrayIcon &) = delete;

    bool available() const override;
    void setup(const QIcon &icon, const QString &toolTip, QMenu *menu, std::function<void()> onDoubleClick) override;
    void show() override;
    void hide() override;
    bool visible() const override;
    void showBalloon(const QString &title, const QString &text) override;

private:
    QIcon m_picture;
    QString m_toolTip;
    QPointer<QMenu> m_menu;
    std::function<void()> m_onDoubleClick;
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

}  // namespace platform
