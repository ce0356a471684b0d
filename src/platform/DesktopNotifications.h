#pragma once

// The desktop's notifications: a reminder shown where the desktop shows
// messages (also what a locked screen or a desktop without a tray shows),
// with answers where the notification service offers them.

#include <utility>

#include <QList>
#include <QObject>
#include <QString>

namespace platform {

struct Notice {
    QString title;
    QString body;  // plain text
    QString icon;  // an icon name of the desktop's theme
    // Each answer's key and caption, in the order they are offered.
    QList<std::pair<QString, QString>> answers;
};

// A notice on the desktop: its id (0: none, no notification service took
// it), and whether it offers the answers (the service may show none).
struct ShownNotice {
    quint32 id{0};
    bool answerable{false};
};

class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Shows `notice` until it is answered or closed.
    virtual ShownNotice show(const Notice &notice) = 0;
    // Takes a notice shown by show() off the desktop.
    virtual void withdraw(quint32 id) = 0;

signals:
    // The user chose the answer `key` of the notice `id`.
    void answered(quint32 id, const QString &key);
    // The notice `id` left the desktop: answered, dismissed, expired or withdrawn.
    void closed(quint32 id);
};

}  // namespace platform
