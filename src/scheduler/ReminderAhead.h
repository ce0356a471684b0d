#pragma once

// The next second at which a reminder popup shows, so that the popup can be
// made ready a little before it. The upcoming grid is looked through once a
// minute, after a reload and after each reminder, not at every second.

#include <cstdint>
#include <optional>

#include "lunar/DateText.h"
#include "store/UpcomingGrid.h"

namespace tockly {

class ReminderAhead final {
public:
    // The first second after `lastExamined` at which a reminder shows, looked
    // for at least `lead` seconds ahead; none when no reminder is due within
    // the second looked through.
    std::optional<DateTime> Next(const UpcomingGrid &grid, const DateTime &lastExamined, std::int64_t lead);

    // The grid changed: it is looked through again at the next call.
    void Forget() { m_looked.reset(); }

private:
    struct Looked {
        std::int64_t after;  // the seconds (after, until] were looked through
        std::int64_t until;
        std::optional<std::int64_t> next;
    };
    std::optional<Looked> m_looked;
};

}  // namespace tockly
