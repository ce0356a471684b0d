#include "scheduler/ExaminedSeconds.h"

#include <algorithm>

namespace tockly {

ExaminedSeconds::Range ExaminedSeconds::Advance(const DateTime &now, std::int64_t utcOffset)
{
    const std::int64_t second = SecondsFromDateTime(now);
    // How far the zone moved the local time since the last examined second:
    // an hour forward in spring, back in autumn; the clock's own step is the rest.
    const std::int64_t zoneShift = utcOffset - m_lastOffset;
    if (!m_last || second - zoneShift < *m_last - kCatchUpSeconds) {
        // First tick, or the clock was set back by more than a minute on
        // purpose: the seconds between are the user's future again. Examine
        // the current second and go on from it.
        MarkExamined(second, utcOffset);
        return {second, second};
    }
    if (second <= *m_last) {
        // A second tick in the same second, a small step back of the clock
        // (a time service correcting it), or the hour the clocks went back:
        // those seconds have been examined; nothing until the local time
        // passes the last examined second again.
        return {1, 0};
    }
    // Every second since the last examined one, but no more than the last
    // minute: after a suspend or a clock set forward, older seconds are not
    // replayed; a pile of stale reminders would be no use to anyone. The
    // local seconds the clocks skipped going forward count as one instant.
    const std::int64_t skippedByZone = std::max<std::int64_t>(zoneShift, 0);
    const Range range{std::max(*m_last + 1, second - skippedByZone - kCatchUpSeconds + 1), second};
    MarkExamined(second, utcOffset);
    return range;
}

bool ClocksWentBackSince(const DateTime &last, std::int64_t lastOffset, const DateTime &now, std::int64_t nowOffset)
{
    const std::int64_t lastSecond = SecondsFromDateTime(last);
    const std::int64_t nowSecond = SecondsFromDateTime(now);
    return lastSecond > nowSecond && lastSecond - lastOffset <= nowSecond - nowOffset;
}

}  // namespace tockly
