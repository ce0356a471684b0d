/*
 * Mirrors each reminder popup as a desktop notice. m_popups maps notice ids to guarded popup
 * pointers. A notice's answer calls the popup's onDone() or onSnooze(), and a dismissed notice
 * closes its popup if the popup is hidden. A destroyed popup withdraws its notice. With no
 * notification service, nothing is connected and show() returns None.
 */
#include "notify/ReminderNotices.h"

#include <array>
#include <utility>

#include "notify/ReminderPopup.h"
#include "platform/DesktopNotifications.h"
#include "store/TaskRow.h"

namespace {

// The desktop theme's icon of each kind that reminds.
constexpr std::array<std::pair<tockly::TaskKind, const char *>, 3> kKindIcons{{
    {tockly::TaskKind::Schedule, "appointment-soon"},
    {tockly::TaskKind::Alarm, "alarm-symbolic"},
    {tockly::TaskKind::Countdown, "alarm-symbolic"},
}};

// An empty kind, or a kind missing from kKindIcons, yields an empty icon name.
QString iconOf(const std::optional<tockly::TaskKind> &kind)
{
    for (const auto &[each, icon] : kKindIcons)
        if (kind == each)
            return QString::fromLatin1(icon);
    return {};
}

}  // namespace

ReminderNotices::ReminderNotices(platform::DesktopNotifications *notifications, QObject *parent)
    : QObject(parent), m_notifications(notifications)
{
    // With no service, show() never adds to m_popups, so the destructor has nothing to withdraw.
    if (m_notifications == nullptr)
        return;
    connect(m_notifications, &platform::DesktopNotifications::answered, this, &ReminderNotices::onAnswered);
    connect(m_notifications, &platform::DesktopNotifications::closed, this, &ReminderNotices::onClosed);
}

ReminderNotices::~ReminderNotices()
{
    // Taken first: a withdrawal may report the close at once.
    const auto popups = std::exchange(m_popups, {});
    for (const auto &[id, popup] : popups)
        m_notifications->withdraw(id);
}

ReminderNotices::Shown ReminderNotices::show(ReminderPopup *popup, const tockly::Task &task)
{
    if (m_notifications == nullptr)
        return Shown::None;
    const platform::Notice notice{QString::fromStdString(tockly::TaskHeading(task)), QString::fromStdString(task.memo),
        iconOf(task.kind),
        {{QString::fromLatin1(kDoneKey), QStringLiteral("完成")}, {QString::fromLatin1(kSnoozeKey), QStringLiteral("延时")}}};
    const platform::ShownNotice shown = m_notifications->show(notice);
    const quint32 id = shown.id;
    // An id of 0 means no service took the notice, and nothing is recorded for it.
    if (id == 0)
        return Shown::None;
    m_popups[id] = popup;
    // erase() returns 0 when onClosed() has already dropped the id, so a notice that has already
    // closed is not withdrawn again.
    connect(popup, &QObject::destroyed, this, [this, id] {
        if (m_popups.erase(id) != 0)
            m_notifications->withdraw(id);
    });
    return shown.answerable ? Shown::WithAnswers : Shown::WithoutAnswers;
}

void ReminderNotices::onAnswered(quint32 id, const QString &key)
{
    const auto found = m_popups.find(id);
    // A null pointer means the popup was destroyed before the answer arrived.
    if (found == m_popups.end() || found->second.isNull())
        return;
    ReminderPopup *popup = found->second;
    if (key == QLatin1String(kDoneKey))
        popup->onDone();
    else if (key == QLatin1String(kSnoozeKey))
        popup->onSnooze();
}

void ReminderNotices::onClosed(quint32 id)
{
    const auto found = m_popups.find(id);
    if (found == m_popups.end())
        return;
    // Copied before the erase, which would otherwise invalidate found.
    const QPointer<ReminderPopup> popup = found->second;
    m_popups.erase(found);
    // A popup on screen stays until it is answered or closed itself.
    if (!popup.isNull() && !popup->isVisible())
        popup->close();
}
