#pragma once

// An alarm at a moment of the local clock. A main window nobody sees sleeps
// on it until the next second its scan has to look at, instead of waking once
// a second. Tests put a fake in its place that they ring by hand.

#include <functional>

#include "lunar/DateText.h"

namespace platform {

class WakeAlarm {
public:
    virtual ~WakeAlarm() = default;

    // Calls `ring` once: at `moment`, at once when it has passed, or earlier
    // when the computer's clock is set meanwhile, so that the caller plans
    // again. Replaces the alarm set before.
    virtual void ringAt(const tockly::DateTime &moment, std::function<void()> ring) = 0;
    // No ring for the alarm set before.
    virtual void cancel() = 0;
};

}  // namespace platform
