#include "scheduler/ExaminedSeconds.h"

#include <algorithm>

namespace tockly {

ExaminedSeconds::Range ExaminedSeconds::Advance(const DateTime &now)
{
    const std::int64_t second = SecondsFromDateTime(now);
    if (!m_last || second < *m_last - kCatchUpSeconds) {
        // First tick, or the clock was set back by more than a minute on
        // purpose: the seconds between are the user's future again. Examine
        // the current second and go on from it.
        m_last = second;
        return {second, second};
    }
    if (second <= *m_last) {
        // A second tick in the same second, or a small step back of the clock
        // (a time service correcting it): those seconds have been examined;
        // nothing until the clock passes the last examined second again.
        return {1, 0};
    }
    // Every second since the last examined one, but no more than the last
    // minute: after a suspend or a clock set forward, older seconds are not
    // replayed; a pile of stale reminders would be no use to anyone.
    const Range range{std::max(*m_last + 1, second - kCatchUpSeconds + 1), second};
    m_last = second;
    return range;
}

}  // namespace tockly
