/*
 * Forms the moment's fixed texts at construction and the lunar date only on first request, caching
 * either the result or the failure message.
 */
#include "scheduler/DueMoment.h"

#include "lunar/DateCn.h"

namespace tockly {

DueMoment::DueMoment(const DateTime &moment)
    : m_moment{moment},
      m_timeText{FormatTime(moment.time)},
      m_dateText{FormatDate(moment.date)},
      m_weekday{DayOfWeek(moment.date)}
{
}

void DueMoment::formLunar()
{
    if (m_lunarFormed)
        return;
    // Set before trying, so a day without a lunar date is not converted again; its stored message
    // is rethrown instead.
    m_lunarFormed = true;
    try {
        m_lunarText = GetLunarDateStr(m_moment.date);
        m_lunarDate = ReadDate(m_lunarText);
    } catch (const ConversionError &error) {
        m_lunarFailure = error.what();
    }
}

const std::string &DueMoment::lunarText()
{
    formLunar();
    if (m_lunarFailure)
        throw ConversionError(*m_lunarFailure);
    return m_lunarText;
}

const Date &DueMoment::lunarDate()
{
    lunarText();
    return m_lunarDate;
}

}  // namespace tockly
