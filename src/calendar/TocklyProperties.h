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
// A task read from another calendar's item: that item's UID, the moment of
// the alarm it was read from, and TRUE when it stands for one occurrence.
inline constexpr const char *kItemProperty = "X-TOCKLY-ITEM";
inline constexpr const char *kMomentProperty = "X-TOCKLY-MOMENT";
inline constexpr const char *kOccurrenceProperty = "X-TOCKLY-OCCURRENCE";
inline constexpr std::string_view kTrueValue = "TRUE";

inline constexpr std::string_view kLunarValue = "LUNAR";
inline constexpr std::string_view kExpiredValue = "EXPIRED";

inline constexpr const char *kProductId = "-//Tockly2011//Tockly2011//ZH";

}  // namespace tockly::calendar
