#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/WakeAlarm.h"

namespace tockly::test {

// A wake alarm that remembers its moment and rings only when the test says.
class FakeWakeAlarm final : public platform::WakeAlarm {
public:
    void ringAt(const tockly::DateTime &moment_, std::function<void()> ring) override
    {
        moment = moment_;
        m_ring = std::move(ring);
    }
    void cancel() override
    {
        moment.reset();
        m_ring = nullptr;
    }

    // The moment set, none when nothing is set.
    std::optional<tockly::DateTime> moment;

    // Rings the alarm set, as the real one does: once.
    void ring()
    {
        std::function<void()> ring = std::move(m_ring);
        moment.reset();
        m_ring = nullptr;
        if (ring)
            ring();
    }

private:
    std::function<void()> m_ring;
};

}  // namespace tockly::test
