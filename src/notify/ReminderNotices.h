#pragma once

// Each reminder's notice on the desktop (platform::DesktopNotifications),
// beside its popup or in its place: the notice's answers "完成" and "延时"
// are the popup's own buttons, so that they write what the popup writes and
// the popup closes with them; a popup that closes takes its notice off the
// desktop. Without the popup on screen the popup is kept hidden, for its
// answers; it goes when its notice is dismissed (the reminder then stays
// unanswered, as after the popup's close button).

#include <map>

#include <QObject>
#include <QPointer>

#include "store/Task.h"

class ReminderPopup;

namespace platform {
class DesktopNotifications;
}

class ReminderNotices final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReminderNotices)

public:
    // The answers' keys, as the notification service reports them.
    static constexpr const char *kDoneKey = "done";
    static constexpr const char *kSnoozeKey = "snooze";

    // `notifications`: none where the desktop has no notifications (tests).
    ReminderNotices(platform::DesktopNotifications *notifications, QObject *parent);
    // The notices still shown leave the desktop with the program: their answers would reach nobody.
    ~ReminderNotices() override;

    enum class Shown {
        None,            // no notification service took it
        WithoutAnswers,  // the service shows no actions: only the popup can be answered
        WithAnswers,
    };
    // Shows the notice of the task `popup` was filled with.
    Shown show(ReminderPopup *popup, const tockly::Task &task);

private:
    void onAnswered(quint32 id, const QString &key);
    void onClosed(quint32 id);

    platform::DesktopNotifications *const m_notifications;
    std::map<quint32, QPointer<ReminderPopup>> m_popups;  // by notice id
};
