#pragma once

// The hourly chime: at every full hour, when the chime setting is on, the main
// window plays the chime file of that hour.

#include <filesystem>
#include <optional>

#include "lunar/DateText.h"
#include "scheduler/ExaminedSeconds.h"

namespace tockly {

class HourlyChime final {
public:
    // Called at every tick of the status timer. The hour (0..23) whose chime
    // is to be played now, if a full hour falls in the seconds since the last
    // tick: so two ticks within hh:00:00 chime once, and a tick that comes a
    // little after it still chimes. Seconds pass while the chime is off too,
    // so switching it on chimes no past hour.
    std::optional<int> Due(const DateTime &now, bool chimeOn);

    // <folder>/Music/Time/<hour>.mp3, the hour without leading zero.
    static std::filesystem::path ChimeFile(const std::filesystem::path &programFolder, int hour);

private:
    ExaminedSeconds m_seconds;
};

}  // namespace tockly
