#include "scheduler/ReminderAhead.h"

#include <algorithm>

#include "scheduler/WakePlan.h"

namespace tockly {

namespace {

// How far ahead the grid is looked through at once: while nothing is due it
// is looked through once in this long.
constexpr std::int64_t kLookAheadSeconds = 60;

}  // namespace

std::optional<DateTime> ReminderAhead::Next(const UpcomingGrid &grid, const DateTime &lastExamined, std::int64_t lead)
{
    const std::int64_t last = SecondsFromDateTime(lastExamined);
    // Looked through again when the seconds looked through run short, when
    // the reminder found is past, and when the clock was set back.
    const bool stale = !m_looked || last < m_looked->after || last + lead > m_looked->until
        || (m_looked->next && *m_looked->next <= last);
    if (stale) {
        const std::int64_t until = last + std::max(lead, kLookAheadSeconds);
        const std::optional<DateTime> next = FirstReminderDue(grid, lastExamined, DateTimeFromSeconds(until));
        m_looked = Looked{last, until, next ? std::optional(SecondsFromDateTime(*next)) : std::nullopt};
    }
    if (!m_looked->next)
        return std::nullopt;
    return DateTimeFromSeconds(*m_looked->next);
}

}  // namespace tockly
