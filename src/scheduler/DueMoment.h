#pragma once

// One moment as the recurrence rules look at it: its texts and calendar parts
// are formed once and shared by every row tested against it, and today's lunar
// date text is formed only when a rule first asks for it.

#include <optional>
#include <string>

#include "lunar/DateText.h"

namespace tockly {

class DueMoment final {
public:
    explicit DueMoment(const DateTime &moment);

    const DateTime &moment() const { return m_moment; }
    const std::string &timeText() const { return m_timeText; }  // "hh:nn:ss"
    const std::string &dateText() const { return m_dateText; }  // "yyyy-mm-dd"
    int weekday() const { return m_weekday; }                   // 1 = Sunday

    // Today's lunar date text and that text read back as a date. On the days
    // that have none (lunar 2nd month, days 29 and 30 without such a day of
    // February) every call throws the same ConversionError.
    const std::string &lunarText();
    const Date &lunarDate();

private:
    void formLunar();

    DateTime m_moment;
    std::string m_timeText;
    std::string m_dateText;
    int m_weekday;
    bool m_lunarFormed{false};
    std::string m_lunarText;
    Date m_lunarDate;
    std::optional<std::string> m_lunarFailure;
};

}  // namespace tockly
