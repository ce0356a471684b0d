#pragma once

#include <QList>

#include "platform/DesktopNotifications.h"

namespace tockly::test {

// Takes every notice (or none, when told the desktop has no service) and
// answers or closes one when the test says so.
class FakeNotifications final : public platform::DesktopNotifications {
public:
    quint32 show(const platform::Notice &notice) override
    {
        if (!serviceRunning)
            return 0;
        shown.append(notice);
        return static_cast<quint32>(shown.size());
    }
    void withdraw(quint32 id) override
    {
        withdrawn.append(id);
        emit closed(id);
    }

    // The user's choice in the notice `id`; the service closes it then.
    void answer(quint32 id, const QString &key)
    {
        emit answered(id, key);
        emit closed(id);
    }
    void dismiss(quint32 id) { emit closed(id); }

    bool serviceRunning{true};
    QList<platform::Notice> shown;  // the notice of id n at n - 1
    QList<quint32> withdrawn;
};

}  // namespace tockly::test
