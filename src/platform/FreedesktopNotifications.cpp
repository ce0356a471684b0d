/*
 * Sends reminders to the freedesktop notification service over D-Bus and passes its answers and
 * closings on as signals. show() asks for the service's capabilities again each time, sends Notify
 * with actions only when "actions" is offered and the notice has answers, and records the returned
 * id in m_shown. The constructor subscribes to ActionInvoked and NotificationClosed. Both handlers
 * skip ids missing from m_shown, and a closing removes its id, so withdraw() and later answers for
 * that id do nothing.
 */
#include "platform/FreedesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kApplication = QStringLiteral("Tockly2011");

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(const QDBusConnection &bus, QObject *parent)
    : DesktopNotifications(parent), m_bus(bus)
{
    // From whichever process owns the name; ids of other programs' notices are passed over.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

QStringList FreedesktopNotifications::capabilities()
{
    const QDBusReply<QStringList> reply = m_bus.call(call(QStringLiteral("GetCapabilities")), QDBus::Block, kCallTimeoutMs);
    // A failed or timed-out call gives an empty list, so show() then offers no actions and sends
    // the body unescaped.
    return reply.isValid() ? reply.value() : QStringList{};
}

ShownNotice FreedesktopNotifications::show(const Notice &notice)
{
    if (!m_bus.isConnected())
        return {};
    const QStringList offered = capabilities();
    const bool answerable = offered.contains(QStringLiteral("actions")) && !notice.answers.isEmpty();
    QStringList actions;
    if (answerable) {
        // Actions go as flat key, caption pairs: the answer {"done", "完成"} adds "done" then "完成".
        for (const auto &[key, caption] : notice.answers)
            actions << key << caption;
    }
    // A memo is the user's text (or a calendar server's): never markup.
    const QString body
        = offered.contains(QStringLiteral("body-markup")) ? notice.body.toHtmlEscaped() : notice.body;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("tockly2011"));
    hints.insert(QStringLiteral("category"), QStringLiteral("x-tockly.reminder"));
    QDBusMessage notify = call(QStringLiteral("Notify"));
    // Shown until answered or dismissed: a reminder that vanished unseen would be lost.
    constexpr int kNeverExpires = 0;
    // Notify's arguments in order: application name, replaces-id 0 for a new notice, icon,
    // summary, body, actions, hints, expiry.
    notify << kApplication << uint{0} << notice.icon << notice.title << body << actions << hints << kNeverExpires;
    const QDBusReply<uint> reply = m_bus.call(notify, QDBus::Block, kCallTimeoutMs);
    // An id of 0 counts as no notice, matching ShownNotice's empty value.
    if (!reply.isValid() || reply.value() == 0)
        return {};
    m_shown.insert(reply.value());
    return {reply.value(), answerable};
}

void FreedesktopNotifications::withdraw(quint32 id)
{
    if (!m_shown.contains(id))
        return;
    QDBusMessage close = call(QStringLiteral("CloseNotification"));
    close << uint{id};
    // No answer is awaited: the service says NotificationClosed when it is gone.
    m_bus.send(close);
}

void FreedesktopNotifications::onActionInvoked(uint id, const QString &key)
{
    if (m_shown.contains(id))
        emit answered(id, key);
}

void FreedesktopNotifications::onNotificationClosed(uint id, uint /*reason*/)
{
    // QSet::remove is true only for a present id, so closed fires once per notice of ours.
    if (m_shown.remove(id))
        emit closed(id);
}

}  // namespace platform
