#pragma once

// The desktop notifications of the freedesktop.org specification, over the
// D-Bus session bus (org.freedesktop.Notifications): Notify with the title,
// the body (escaped where the service reads markup), the icon name and the
// answers as actions where the service offers "actions"; no sound hint (the
// program plays its own sound). A desktop without the service shows no
// notice; the application then shows the popup.

#include <QDBusConnection>
#include <QSet>
#include <QStringList>

#include "platform/DesktopNotifications.h"

namespace platform {

class FreedesktopNotifications final : public DesktopNotifications {
    Q_OBJECT

public:
    // How long a call to the service may take before it counts as absent.
    static constexpr int kCallTimeoutMs = 2000;

    // `bus`: the session bus, or a private one in tests.
    explicit FreedesktopNotifications(const QDBusConnection &bus, QObject *parent = nullptr);

    ShownNotice show(const Notice &notice) override;
    void withdraw(quint32 id) override;

private slots:
    void onActionInvoked(uint id, const QString &key);
    void onNotificationClosed(uint id, uint reason);

private:
    // The service's capabilities, asked at each notice: the service may
    // have been replaced since the last one.
    QStringList capabilities();

    QDBusConnection m_bus;
    QSet<quint32> m_shown;  // ours, of all the notices the service shows
};

}  // namespace platform
