/*
 * Turns an item's recurrence rule into Chinese words for the task lists. RuleWords picks the
 * frequency word, with the interval when it is above one. It adds the BY parts through
 * gregorianParts or, for RSCALE=CHINESE, lunarParts, then COUNT and UNTIL. It ends with a note
 * when the item has overrides, EXDATE or RDATE, so that FREQ=WEEKLY;BYDAY=MO,WE reads 每周一、三.
 */
#include "calendar/RuleWords.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "lunar/DateCn.h"
#include "lunar/LunarNames.h"

namespace tockly::calendar {

namespace {

// Indexed by libical's weekday number, with Sunday as 1; slot 0 is unused.
constexpr std::array<std::string_view, 8> kWeekdayWords{"", "日", "一", "二", "三", "四", "五", "六"};

struct FrequencyWords {
    icalrecurrencetype_frequency frequency;
    std::string_view every;     // "每天"
    std::string_view everyN;    // "每%d天": the unit after the number
};

constexpr std::array<FrequencyWords, 7> kFrequencies{{
    {ICAL_SECONDLY_RECURRENCE, "每秒", "秒"},
    {ICAL_MINUTELY_RECURRENCE, "每分钟", "分钟"},
    {ICAL_HOURLY_RECURRENCE, "每小时", "小时"},
    {ICAL_DAILY_RECURRENCE, "每天", "天"},
    {ICAL_WEEKLY_RECURRENCE, "每周", "周"},
    {ICAL_MONTHLY_RECURRENCE, "每月", "个月"},
    {ICAL_YEARLY_RECURRENCE, "每年", "年"},
}};

// Values stop at ICAL_RECURRENCE_ARRAY_MAX or at the array's end.
template <std::size_t N> std::vector<short> valuesOf(const short (&values)[N])
{
    std::vector<short> found;
    for (std::size_t i = 0; i < N && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        found.push_back(values[i]);
    return found;
}

// Words are joined with 、, and an empty list gives empty text.
std::string joined(const std::vector<std::string> &words)
{
    std::string text;
    for (const std::string &word : words)
        text += (text.empty() ? "" : "、") + word;
    return text;
}

std::string weekdays(const icalrecurrencetype &rule)
{
    std::vector<std::string> words;
    for (const short day : valuesOf(rule.by_day)) {
        const int position = icalrecurrencetype_day_position(day);
        const int weekday = static_cast<int>(icalrecurrencetype_day_day_of_week(day));
        // BYDAY=2MO gives 第2个周一, and -1FR gives 倒数第1个周五.
        std::string word = position == 0 ? ""
            : position > 0              ? "第" + std::to_string(position) + "个"
                                        : "倒数第" + std::to_string(-position) + "个";
        // 周 goes on the first word and on every positioned one, so MO,WE gives 周一、三.
        words.push_back(word + (words.empty() || position != 0 ? "周" : "") + std::string(kWeekdayWords[static_cast<std::size_t>(weekday)]));
    }
    return joined(words);
}

std::string gregorianParts(const icalrecurrencetype &rule)
{
    std::string text;
    std::vector<std::string> months;
    for (const short month : valuesOf(rule.by_month))
        months.push_back(std::to_string(month) + "月");
    text += joined(months);
    std::vector<std::string> days;
    // A negative month day counts from the end, so -1 gives 倒数第1天.
    for (const short day : valuesOf(rule.by_month_day))
        days.push_back(day > 0 ? std::to_string(day) + "日" : "倒数第" + std::to_string(-day) + "天");
    text += joined(days);
    // The leading 周 is dropped only for weekly rules with an interval of 1 or less; others keep
    // it, as in 每2周周一.
    std::string week = weekdays(rule);
    // "每周" is said once: "每周一、三".
    if (rule.freq == ICAL_WEEKLY_RECURRENCE && rule.interval <= 1 && week.starts_with("周"))
        week.erase(0, std::string_view("周").size());
    return text + week;
}

std::string lunarParts(const icalrecurrencetype &rule, const icaltimetype &start)
{
    // The value is read here as the month times 100 plus the day, negative for a leap month; a 0
    // leaves out the defaults below.
    const int first = GetLunarMonthDay({start.year, start.month, start.day});
    std::vector<std::string> months;
    for (const short month : valuesOf(rule.by_month))
        months.push_back(LunarMonthWord(icalrecurrencetype_month_month(month), icalrecurrencetype_month_is_leap(month) != 0));
    // A yearly rule without BYMONTH names the start's lunar month, and any rule without BYMONTHDAY
    // names its lunar day.
    if (months.empty() && rule.freq == ICAL_YEARLY_RECURRENCE && first != 0)
        months.push_back(LunarMonthWord(std::abs(first) / 100, first < 0));
    std::vector<std::string> days;
    // Days from 1 to 30 become lunar day words, and any others are said as counted from the end.
    for (const short day : valuesOf(rule.by_month_day))
        days.push_back(day > 0 && day <= 30 ? LunarDayWord(day) : "倒数第" + std::to_string(-day) + "天");
    if (days.empty() && first != 0)
        days.push_back(LunarDayWord(std::abs(first) % 100));
    return "农历" + joined(months) + joined(days);
}

}  // namespace

std::string RuleWords(icalcomponent *master, bool hasOverrides)
{
    icalproperty *property = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY);
    const bool exceptions = hasOverrides || icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY) != nullptr
        || icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY) != nullptr;
    const std::string more = exceptions ? "，另有例外" : "";
    if (property == nullptr)
        return "按日历项" + more;
    const icalrecurrencetype rule = icalproperty_get_rrule(property);
    std::string text;
    // A frequency missing from the table leaves the text without a frequency word; a monthly rule
    // with INTERVAL=2 gives 每2个月.
    for (const FrequencyWords &words : kFrequencies) {
        if (words.frequency == rule.freq)
            text = rule.interval > 1 ? "每" + std::to_string(rule.interval) + std::string(words.everyN) : std::string(words.every);
    }
    const bool chinese = rule.rscale != nullptr && std::string_view(rule.rscale) == "CHINESE";
    text += chinese ? lunarParts(rule, icalcomponent_get_dtstart(master)) : gregorianParts(rule);
    // COUNT and UNTIL are appended in that order, and UNTIL keeps only its date.
    if (rule.count > 0)
        text += "，共" + std::to_string(rule.count) + "次";
    if (!icaltime_is_null_time(rule.until)) {
        char until[16];
        std::snprintf(until, sizeof until, "%04d-%02d-%02d", rule.until.year, rule.until.month, rule.until.day);
        text += "，至" + std::string(until);
    }
    return text + more;
}

}  // namespace tockly::calendar
