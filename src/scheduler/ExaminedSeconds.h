#pragma once

// Which seconds a once-a-second timer still has to look at. Timer ticks come
// late, early, twice within one second or not at all within another; what the
// timer acts on must depend on the seconds already examined, never on the
// second of the tick alone.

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
    // here on.
    Range Advance(const DateTime &now);

    // Counts the seconds up to `second` as examined, as if a tick had been
    // there: the next Advance goes on from the second after it.
    void MarkExamined(std::int64_t second) { m_last = second; }

    // The last examined second; none before the first Advance.
    std::optional<std::int64_t> Last() const { return m_last; }

private:
    std::optional<std::int64_t> m_last;
};

}  // namespace tockly
