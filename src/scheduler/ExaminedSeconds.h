#pragma once

// Which seconds a once-a-second timer still has to look at. Timer ticks come
// late, early, twice within one second or not at all within another; what the
// timer acts on must depend on the seconds already examined, never on the
// second of the tick alone. Seconds are local times; the zone's UTC offset of
// each tick tells a summer-time change from the user setting the clock: when
// the clocks go back, the repeated hour has been examined already (what it
// holds rang at its first occurrence); when they go forward, the local seconds
// that never came are examined at the first second after them.

#include <cstdint>
#include <optional>

#include "lunar/DateText.h"

namespace tockly {

class ExaminedSeconds final {
public:
    // How far back a late tick still looks, and how far the clock may step
    // back before it counts as set back on purpose.
    static constexpr std::int64_t kCatchUpSeconds = 60;

    // Seconds counted as by SecondsFromDateTime; empty when first > last.
    struct Range {
        std::int64_t first;
        std::int64_t last;
        bool empty() const { return first > last; }
    };

    // The seconds up to `now` not examined yet; they count as examined from
    // here on. `utcOffset`: the seconds by which the local time `now` is ahead
    // of UTC (a zone without summer time may always pass 0).
    Range Advance(const DateTime &now, std::int64_t utcOffset = 0);

    // Counts the seconds up to `second` as examined, as if a tick had been
    // there: the next Advance goes on from the second after it.
    void MarkExamined(std::int64_t second, std::int64_t utcOffset = 0)
    {
        m_last = second;
        m_lastOffset = utcOffset;
    }

    // The last examined second; none before the first Advance.
    std::optional<std::int64_t> Last() const { return m_last; }
    // Its UTC offset.
    std::int64_t LastOffset() const { return m_lastOffset; }

private:
    std::optional<std::int64_t> m_last;
    std::int64_t m_lastOffset{0};  // the UTC offset of the last examined second
};

// Whether the clocks went back between the local second `last` and `now`
// (each with its UTC offset): `last` lies after `now` in local time but not
// in real time, so the local seconds up to it have been examined already.
bool ClocksWentBackSince(const DateTime &last, std::int64_t lastOffset, const DateTime &now, std::int64_t nowOffset);

}  // namespace tockly
