#pragma once

#include <QList>

#include "platform/DesktopNotifications.h"

namespace tockly::test {

// Takes every notice (or none, when told the desktop has no service), with
// its answers unless told the service shows none, and answers or closes one
// when the test says so.
class FakeNotifications final : public platform::DesktopNotifications {
public:
    platform::ShownNotice show(const platform::Notice &notice) override
    {
        if (!serviceRunning)
            return {};
        shown.append(notice);
        return {static_cast<quint32>(shown.size()), offersActions};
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
    bool offersActions{true};
    QList<platform::Notice> shown;  // the notice of id n at n - 1
    QList<quint32> withdrawn;
};

}  // namespace tockly::test
