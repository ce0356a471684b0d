#pragma once

// The texts of the main window's status bar, refreshed every second.

#include <cstdint>
#include <string>

#include "lunar/DateText.h"

namespace tockly {

// "1天1小时1分1秒": days, hours, minutes and seconds of a millisecond count,
// every part present, no leading zeros.
std::string GetUptimeText(std::uint64_t milliseconds);

// Panel 0: "现在时间:" and the date and time of now.
std::string ClockPanelText(const DateTime &now);

// Panel 1: "系统已运行：" and the uptime of the system's 32-bit millisecond tick
// count, which wraps to 0 after about 49.7 days; the text starts from 0 then.
std::string UptimePanelText(std::uint32_t tickCount);

// Panel 2: "最近任务数量:" , the number of upcoming tasks, " 个"; while
// reminders that rang are unanswered, in its place (the panel holds one of
// them), "未答复的提醒:", their number, " 个".
std::string TaskCountPanelText(int upcomingCount, int unansweredCount = 0);

}  // namespace tockly
