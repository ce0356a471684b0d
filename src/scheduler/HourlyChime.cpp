#include "scheduler/HourlyChime.h"

#include <string>

namespace tockly {

std::optional<int> HourlyChime::Due(const DateTime &now, bool chimeOn)
{
    const ExaminedSeconds::Range seconds = m_seconds.Advance(now);
    if (!chimeOn || seconds.empty())
        return std::nullopt;
    // The range spans at most a minute, so it holds at most one full hour.
    const std::int64_t fullHour = seconds.last - (seconds.last % 3600 + 3600) % 3600;
    if (fullHour < seconds.first)
        return std::nullopt;
    return DateTimeFromSeconds(fullHour).time.hour;
}

std::filesystem::path HourlyChime::ChimeFile(const std::filesystem::path &programFolder, int hour)
{
    return programFolder / "Music" / "Time" / (std::to_string(hour) + ".mp3");
}

}  // namespace tockly
