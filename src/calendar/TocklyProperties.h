#pragma once

// The names of the properties with which this program restores its own tasks
// from a calendar (EventWriter.h says what each holds).

#include <string_view>

namespace tockly::calendar {

inline constexpr const char *kRepeatProperty = "X-TOCKLY-REPEAT";
inline constexpr const char *kCalendarProperty = "X-TOCKLY-CALENDAR";
inline constexpr const char *kDateProperty = "X-TOCKLY-DATE";
inline constexpr const char *kProgramProperty = "X-TOCKLY-PROGRAM";
inline constexpr const char *kRunModeProperty = "X-TOCKLY-RUN-MODE";
inline constexpr const char *kStatusProperty = "X-TOCKLY-STATUS";

inline constexpr std::string_view kLunarValue = "LUNAR";
inline constexpr std::string_view kExpiredValue = "EXPIRED";

inline constexpr const char *kProductId = "-//Tockly2011//Tockly2011//ZH";

}  // namespace tockly::calendar
