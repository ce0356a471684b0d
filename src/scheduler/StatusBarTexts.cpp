/*
 * Builds the status bar's three texts. The uptime panel hands the 32-bit tick count to
 * GetUptimeText, which splits milliseconds into days, hours, minutes and seconds.
 */
#include "scheduler/StatusBarTexts.h"

namespace tockly {

std::string GetUptimeText(std::uint64_t milliseconds)
{
    // Each step divides by one unit and keeps the remainder for the next: 90,061,000 ms gives 1
    // day, 1 hour, 1 minute and 1 second.
    const std::uint64_t days = milliseconds / 86'400'000;
    milliseconds %= 86'400'000;
    const std::uint64_t hours = milliseconds / 3'600'000;
    milliseconds %= 3'600'000;
    const std::uint64_t minutes = milliseconds / 60'000;
    milliseconds %= 60'000;
    const std::uint64_t seconds = milliseconds / 1000;
    return std::to_string(days) + "天" + std::to_string(hours) + "小时" + std::to_string(minutes) + "分"
        + std::to_string(seconds) + "秒";
}

std::string ClockPanelText(const DateTime &now)
{
    return "现在时间:" + FormatDateTime(now);
}

std::string UptimePanelText(std::uint32_t tickCount)
{
    return "系统已运行：" + GetUptimeText(tickCount);
}

std::string TaskCountPanelText(int upcomingCount, int unansweredCount)
{
    // Any unanswered reminder replaces the upcoming count.
    if (unansweredCount > 0)
        return "未答复的提醒:" + std::to_string(unansweredCount) + " 个";
    return "最近任务数量:" + std::to_string(upcomingCount) + " 个";
}

}  // namespace tockly
