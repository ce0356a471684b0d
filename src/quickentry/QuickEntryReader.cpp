/*
 * Reads one line of quick entry into a task, its first ring moment and a text that reads it back.
 * read checks the length, scans the line into parts, takes kind and repeat, has a Resolver place
 * the first moment for that repeat, trims the title and builds the reading text. Each problem
 * throws a Refusal with its message; ReadQuickEntry turns that, or any other std::exception, into
 * an empty result with a message. Resolver keeps the parts by reference and the moment now, and
 * its searches step day by day from today within fixed bounds.
 */
#include "quickentry/QuickEntryReader.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "lunar/DateCn.h"
#include "lunar/LunarNames.h"
#include "quickentry/QuickEntryScan.h"
#include "store/FieldText.h"
#include "store/TaskKinds.h"

namespace tockly {

namespace {

using namespace quickentry;

// A day said without a time of day rings at nine in the morning.
constexpr TimeOfDay kDayAlone{9, 0, 0};
// A moment further ahead than this is refused: no one means it, and the
// searches below stay short.
constexpr std::int64_t kFarthestDays = 3660;
// Every lunar month and day (but the 30th of some months) comes within
// three lunar years; a lunar 1st within two months.
constexpr int kLunarYearsDays = 3 * 385;
// Six of these, 366 days, bound the search for a monthly lunar day, a lunar day given without a
// month.
constexpr int kLunarMonthsDays = 61;
constexpr int kGregorianYears = 8;  // 29 February comes within eight years

// The repeat's value minus one indexes this in repeatText, so the order follows Repeat's values.
constexpr std::array<std::string_view, 6> kRepeatNames{"单次", "每小时", "每天", "每周", "每月", "每年"};
// Left at the edges of a title by the time words ("开会的", "meeting at").
constexpr std::array<std::string_view, 14> kTitleEdges{" ", "，", ",", "。", ".", "、", "；", ";", "：", ":", "的",
                                                       "at", "on", "to"};

// A refusal; ReadQuickEntry returns its message.
struct Refusal {
    std::string message;
};

[[noreturn]] void refuse(std::string message)
{
    // Refusal is not a std::exception, so only ReadQuickEntry's first handler takes it and its
    // message goes out unprefixed.
    throw Refusal{std::move(message)};
}

std::string quoted(std::string_view words)
{
    return "“" + std::string(words) + "”";
}

Date addDays(const Date &date, std::int64_t days)
{
    // Through the day count, so months and years roll over: 31 January plus one day is 1 February.
    return CivilFromDays(DaysFromCivil(date) + days);
}

// DayOfWeek to Monday 0 .. Sunday 6.
int mondayFirst(int weekday)
{
    // DayOfWeek counts Sunday 1 to Saturday 7: Sunday gives (1+5)%7 = 6, Monday (2+5)%7 = 0.
    return (weekday + 5) % 7;
}

// The year and month `months` after those of `date`.
std::pair<int, int> monthsLater(const Date &date, int months)
{
    // Counts months from year zero: November 2024 plus 3 is 2024*12+10+3 = 24301, year 24301/12 =
    // 2025, month 24301%12+1 = 2.
    const int index = date.year * 12 + date.month - 1 + months;
    return {index / 12, index % 12 + 1};
}

// A time of day as said, and whether it falls after midnight ("晚上12点").
struct DayTime {
    TimeOfDay time;
    // 1 when the hour works out to 24 through a period; at() then moves the date one day on.
    int nextDay{0};
    bool eitherHalf{false};  // "3点": 3:00 or 15:00, whichever comes first
};

// The time as the user wrote it, for messages: the period words go in front unless the clock words
// already hold them.
std::string timeWords(const QuickEntryParts &parts)
{
    if (!parts.period)
        return parts.clock->words;
    if (parts.clock->words.find(parts.period->words) != std::string::npos)
        return parts.clock->words;
    return parts.period->words + parts.clock->words;
}

// Without a clock word, the period's plain time or `plain`. With a period, 12 becomes its twelveIs
// and 1 up to addTwelveUpTo gain twelve (3 with addTwelveUpTo 11 is 15); the hour must then lie
// within the period's earliest..latest, and 24 only on the full hour.
DayTime timeOfDay(const QuickEntryParts &parts, const TimeOfDay &plain)
{
    const PeriodWord *period = parts.period ? parts.period->value : nullptr;
    if (!parts.clock)
        return {period != nullptr ? period->plain : plain};
    const ClockSaid &clock = parts.clock->value;
    int hour = clock.hour;
    bool possible = clock.minute <= 59 && clock.second <= 59;
    if (period != nullptr) {
        if (hour == 12)
            hour = period->twelveIs;
        else if (hour >= 1 && hour <= period->addTwelveUpTo)
            hour += 12;
        possible = possible && hour >= period->earliest && hour <= period->latest && (hour < 24 || clock.minute == 0);
    } else {
        possible = possible && hour <= 23;
    }
    if (!possible)
        refuse(quoted(timeWords(parts)) + "不是一天里的时刻");
    // Hour 24 gives nextDay 1 and 0:00.
    const int nextDay = hour / 24;
    // Only a bare clock without a period, hour 1 to 11, may be read as either half of the day.
    return {{hour % 24, clock.minute, clock.second}, nextDay, clock.bare && period == nullptr && hour >= 1 && hour <= 11};
}

DateTime at(const Date &date, const DayTime &time)
{
    return {addDays(date, time.nextDay), time.time};
}

std::string clockText(const TimeOfDay &time)
{
    std::string text = FormatTime(time);
    // Zero seconds are left out: the first five characters, hours and minutes, remain.
    return time.second == 0 ? text.substr(0, 5) : text;
}

// Where a task lands: its first moment, and the date it is kept with.
struct Placed {
    DateTime first;
    // The date the task is stored under: the first moment's date, or for a lunar repeat the date
    // read back from its lunar text.
    Date kept;
    CalendarKind calendar{CalendarKind::Gregorian};
};

Placed gregorian(const DateTime &first)
{
    return {first, first.date, CalendarKind::Gregorian};
}

class Resolver final {
public:
    // The parts are held by reference; in read the local parts outlive the temporary resolver.
    Resolver(const QuickEntryParts &parts, const DateTime &now) : m_parts(parts), m_now(now) {}

    Placed place(Repeat repeat)
    {
        // A wait stands alone: any other time word is refused, and it must be more than zero and
        // at most kFarthestDays days of seconds.
        if (m_parts.wait) {
            if (m_parts.date || m_parts.clock || m_parts.period || m_parts.repeat)
                refuse(quoted(m_parts.wait->words) + "和" + quoted(otherWords()) + "不能一起用");
            if (m_parts.wait->value > kFarthestDays * 86400)
                refuse(quoted(m_parts.wait->words) + "太远了");
            if (m_parts.wait->value <= 0)
                refuse(quoted(m_parts.wait->words) + "就是现在：单次的提醒要在以后");
            return gregorian(AddSeconds(m_now, m_parts.wait->value));
        }
        switch (repeat) {
        case Repeat::Once:
            return once();
        case Repeat::Hourly:
            return hourly();
        case Repeat::Daily:
            return daily();
        case Repeat::Weekly:
            return weekly();
        case Repeat::Monthly:
            return monthly();
        case Repeat::Yearly:
            return yearly();
        }
        // Only a value outside the enumeration gets here.
        throw std::invalid_argument("no such repeat");
    }

private:
    const Date &today() const { return m_now.date; }

    bool ahead(const DateTime &moment) const { return moment > m_now; }

    std::string otherWords() const
    {
        // The first time words given besides the wait, for the message.
        for (const std::string *words : {m_parts.date ? &m_parts.date->words : nullptr,
                 m_parts.clock ? &m_parts.clock->words : nullptr, m_parts.period ? &m_parts.period->words : nullptr,
                 m_parts.repeat ? &m_parts.repeat->words : nullptr})
            if (words != nullptr)
                return *words;
        return {};
    }

    [[noreturn]] void notWith(const std::string &repeatWords, const std::string &words) const
    {
        refuse(quoted(repeatWords) + "和" + quoted(words) + "不能一起用");
    }

    [[noreturn]] static void past(const DateTime &moment)
    {
        refuse(FormatDate(moment.date) + " " + clockText(moment.time) + " 已经过去了：单次的提醒要在以后");
    }

    DayTime time() const { return timeOfDay(m_parts, kDayAlone); }

    // The first of the days from `first` on (at most `count`) that `fits`
    // and whose moment at `time` is ahead.
    template <typename Fits> std::optional<DateTime> firstDay(const Date &first, int count, const DayTime &time, Fits fits) const
    {
        // Returns nullopt when no day fits; the callers dereference it and rely on their counts:
        // eight days hold each weekday with its moment ahead, two days hold any daily time.
        for (int day = 0; day < count; ++day) {
            const Date date = addDays(first, day);
            if (fits(date) && ahead(at(date, time)))
                return at(date, time);
        }
        return std::nullopt;
    }

    Placed once()
    {
        const DayTime dayTime = time();
        if (!m_parts.date) {
            DateTime first = at(today(), dayTime);
            // Either half: at 14:00, 3点 gives 3:00 passed, so 15:00 today; at 16:00 both have
            // passed and the next line gives 3:00 tomorrow.
            if (dayTime.eitherHalf && !ahead(first))
                first.time.hour += 12;
            if (!ahead(first))
                first = at(addDays(today(), 1), dayTime);
            return gregorian(first);
        }
        const DateSaid &date = m_parts.date->value;
        switch (date.form) {
        case DateSaid::Form::DayOffset:
            // A day offset from today must name a moment ahead and within kFarthestDays days.
            return exact(addDays(today(), date.days), dayTime);
        case DateSaid::Form::Weekday:
            // Next week's day is exact; otherwise the first such weekday from today with its
            // moment ahead, a week on when today's time has passed.
            if (date.nextWeek)
                return exact(nextWeeksDay(date.weekday), dayTime);
            return gregorian(*firstDay(today(), 8, dayTime, [&](const Date &day) { return DayOfWeek(day) == date.weekday; }));
        case DateSaid::Form::MonthDay:
            return gregorian(monthDay(date, dayTime));
        case DateSaid::Form::DayOfMonth:
            return gregorian(dayOfMonth(date, dayTime));
        case DateSaid::Form::Lunar:
            // Searched over three lunar years without needing a lunar text.
            return gregorian(lunarDay(date, dayTime, kLunarYearsDays, false).first);
        }
        throw std::invalid_argument("no such date form");
    }

    // A day named exactly: its moment must be ahead.
    Placed exact(const Date &date, const DayTime &dayTime) const
    {
        // The distance is checked both ways and before the past, so a date far back is refused as
        // too far.
        if (std::abs(DaysFromCivil(date) - DaysFromCivil(today())) > kFarthestDays)
            refuse(quoted(m_parts.date->words) + "太远了");
        const DateTime moment = at(date, dayTime);
        if (!ahead(moment))
            past(moment);
        return gregorian(moment);
    }

    Date nextWeeksDay(int weekday) const
    {
        // Next Monday plus the day: on a Wednesday (Monday-first 2) Monday is 5 days on, and
        // Friday (4) 9 days on.
        const Date monday = addDays(today(), 7 - mondayFirst(DayOfWeek(today())));
        return addDays(monday, mondayFirst(weekday));
    }

    [[noreturn]] void noDate() const { refuse(quoted(m_parts.date->words) + "不是一个日期"); }

    DateTime monthDay(const DateSaid &date, const DayTime &dayTime) const
    {
        // 29 February is a date of leap years.
        if (date.month < 1 || date.month > 12 || !IsValidDate(2000, date.month, date.day))
            noDate();
        // A year said or years ahead name one exact date; otherwise the first of this year and the
        // next eight whose moment is ahead, so 29 February said in 2025 lands in 2028.
        if (date.year || date.yearsAhead != 0) {
            const int year = date.year.value_or(today().year + date.yearsAhead);
            if (!IsValidDate(year, date.month, date.day))
                noDate();
            return exact({year, date.month, date.day}, dayTime).first;
        }
        for (int year = today().year; year <= today().year + kGregorianYears; ++year)
            if (IsValidDate(year, date.month, date.day) && ahead(at({year, date.month, date.day}, dayTime)))
                return at({year, date.month, date.day}, dayTime);
        noDate();
    }

    DateTime dayOfMonth(const DateSaid &date, const DayTime &dayTime) const
    {
        if (date.day < 1 || date.day > 31)
            noDate();
        // With monthsAhead, one exact month; otherwise this month and the twelve after, skipping
        // months too short: the 31st asked for on 2 April gives 31 May.
        if (date.monthsAhead) {
            const auto [year, month] = monthsLater(today(), *date.monthsAhead);
            if (!IsValidDate(year, month, date.day))
                noDate();
            return exact({year, month, date.day}, dayTime).first;
        }
        for (int months = 0; months <= 12; ++months) {
            const auto [year, month] = monthsLater(today(), months);
            if (IsValidDate(year, month, date.day) && ahead(at({year, month, date.day}, dayTime)))
                return at({year, month, date.day}, dayTime);
        }
        noDate();
    }

    // The first day ahead with this lunar month (any, when none is said) and
    // day; a leap month counts as its month, as the scan counts it. With
    // `textNeeded`, only days that have a lunar date text, which a repeating
    // task is kept by.
    Placed lunarDay(const DateSaid &date, const DayTime &dayTime, int searchDays, bool textNeeded) const
    {
        // Month 0 means no month was said; New Year's Eve carries no day.
        if (date.month < 0 || date.month > 12 || (!date.newYearsEve && (date.day < 1 || date.day > 30)))
            refuse(quoted(m_parts.date->words) + "不是一个农历日期");
        const auto fits = [&](const Date &day) {
            // Lunar month times 100 plus day with the sign dropped, so 八月十五 is 815; a code of 0
            // never fits.
            const int code = std::abs(GetLunarMonthDay(day));
            if (code == 0)
                return false;
            // New Year's Eve is a day of month 12 whose next day is 101, so it is the 29th or the
            // 30th as the year has it.
            if (date.newYearsEve)
                return code / 100 == 12 && std::abs(GetLunarMonthDay(addDays(day, 1))) == 101;
            return (date.month == 0 || code / 100 == date.month) && code % 100 == date.day;
        };
        for (int day = 0; day < searchDays; ++day) {
            const Date candidate = addDays(today(), day);
            if (!fits(candidate) || !ahead(at(candidate, dayTime)))
                continue;
            if (!textNeeded)
                return gregorian(at(candidate, dayTime));
            // For a repeat, the task is kept by the date read back from the lunar text; a day
            // without one goes on to the next fitting day.
            try {
                return {at(candidate, dayTime), ReadDate(GetLunarDateStr(candidate)), CalendarKind::Lunar};
            } catch (const ConversionError &) {
                // Lunar 2-29 and 2-30 have no text in most years; the next one may.
            }
        }
        refuse(quoted(m_parts.date->words)
               + (textNeeded ? "没法按农历循环：这一天没有农历日期文字" : "在农历表（1901—2050年）里找不到"));
    }

    Placed hourly() const
    {
        // Hourly takes no date or period and uses only the clock's minute and second; the hour is
        // the present one, and a passed moment moves an hour on: at 10:20 with minute 15 the first
        // ring is 11:15.
        if (m_parts.date || m_parts.period)
            notWith(m_parts.repeat->words, m_parts.date ? m_parts.date->words : m_parts.period->words);
        TimeOfDay time{m_now.time.hour, 0, 0};
        if (m_parts.clock) {
            if (m_parts.clock->value.minute > 59 || m_parts.clock->value.second > 59)
                refuse(quoted(m_parts.clock->words) + "不是一天里的时刻");
            time.minute = m_parts.clock->value.minute;
            time.second = m_parts.clock->value.second;
        }
        DateTime first{today(), time};
        if (!ahead(first))
            first = AddSeconds(first, 3600);
        return gregorian(first);
    }

    Placed daily() const
    {
        if (m_parts.date)
            notWith(m_parts.repeat->words, m_parts.date->words);
        const DayTime dayTime = time();
        // Today or tomorrow: tomorrow's moment is always ahead, so the dereference holds.
        return gregorian(*firstDay(today(), 2, dayTime, [](const Date &) { return true; }));
    }

    Placed weekly() const
    {
        const DayTime dayTime = time();
        // Without a date, today's weekday; a date must be a weekday, and next week's starts the
        // search from that day.
        int weekday = DayOfWeek(today());
        Date from = today();
        if (m_parts.date) {
            const DateSaid &date = m_parts.date->value;
            if (date.form != DateSaid::Form::Weekday)
                notWith(m_parts.repeat->words, m_parts.date->words);
            weekday = date.weekday;
            if (date.nextWeek)
                from = nextWeeksDay(weekday);
        }
        return gregorian(*firstDay(from, 8, dayTime, [weekday](const Date &day) { return DayOfWeek(day) == weekday; }));
    }

    Placed monthly() const
    {
        const DayTime dayTime = time();
        // Without a date, today's day of the month.
        DateSaid date;
        date.form = DateSaid::Form::DayOfMonth;
        date.day = today().day;
        if (m_parts.date) {
            date = m_parts.date->value;
            if (date.form == DateSaid::Form::Lunar && date.month == 0 && !date.newYearsEve)
                return lunarDay(date, dayTime, kLunarMonthsDays * 6, true);
            // Only a day of the month without months ahead may repeat monthly.
            if (date.form != DateSaid::Form::DayOfMonth || date.monthsAhead)
                notWith(m_parts.repeat->words, m_parts.date->words);
        }
        return gregorian(dayOfMonth(date, dayTime));
    }

    Placed yearly() const
    {
        const DayTime dayTime = time();
        DateSaid date;
        // Without a date, today's month and day.
        date.form = DateSaid::Form::MonthDay;
        date.month = today().month;
        date.day = today().day;
        if (m_parts.date) {
            date = m_parts.date->value;
            if (date.form == DateSaid::Form::Lunar && date.month != 0 && !date.newYearsEve)
                return lunarDay(date, dayTime, kLunarYearsDays, true);
            // New Year's Eve cannot repeat yearly: the last day of month 12 is sometimes the 29th,
            // sometimes the 30th.
            if (date.form == DateSaid::Form::Lunar && date.newYearsEve)
                refuse("腊月有时29天有时30天，" + quoted(m_parts.repeat->words + m_parts.date->words)
                       + "没法每年循环：请写“每年农历腊月廿九”或“每年农历腊月三十”");
            // Only a plain month and day, with no year or years ahead, may repeat yearly.
            if (date.form != DateSaid::Form::MonthDay || date.year || date.yearsAhead != 0)
                notWith(m_parts.repeat->words, m_parts.date->words);
        }
        return gregorian(monthDay(date, dayTime));
    }

    const QuickEntryParts &m_parts;
    const DateTime m_now;
};

bool isEdge(std::string_view text, std::string_view edge, bool front)
{
    // English edges (starting a to z) only trim beside a blank or as the whole text: chat keeps
    // its at, since h stands before it.
    if (!(front ? text.starts_with(edge) : text.ends_with(edge)))
        return false;
    // An English edge word only where it stands alone ("at", not "chat").
    if (edge.front() < 'a' || edge.front() > 'z' || text.size() == edge.size())
        return true;
    const char beside = front ? text[edge.size()] : text[text.size() - edge.size() - 1];
    return beside == ' ';
}

std::string trimmedTitle(std::string_view text)
{
    // Passes repeat until one trims nothing, so mixed edges such as 的 followed by a blank come off
    // in any order.
    bool trimmed = true;
    while (trimmed && !text.empty()) {
        trimmed = false;
        for (const std::string_view edge : kTitleEdges) {
            if (isEdge(text, edge, true)) {
                text.remove_prefix(edge.size());
                trimmed = true;
            }
            if (isEdge(text, edge, false)) {
                text.remove_suffix(edge.size());
                trimmed = true;
            }
        }
    }
    // Blanks inside as one.
    std::string title;
    // Runs of ASCII blanks collapse to one; the trimming above has already removed blanks at the
    // ends.
    for (const char c : text)
        if (c != ' ' || title.empty() || title.back() != ' ')
            title += c;
    return title;
}

// "每周四", "每月15日", "每年农历八月十五".
std::string repeatText(const Task &task, const DateTime &first)
{
    const Repeat repeat = *task.repeat;
    std::string text(kRepeatNames[static_cast<std::size_t>(static_cast<int>(repeat) - 1)]);
    const Date &kept = *task.date;
    if (task.calendar == CalendarKind::Lunar) {
        LunarNames names = GetLunarNames(first.date);
        // The leap mark is dropped so that the repeat names the plain month.
        if (names.month.starts_with("闰"))
            names.month.erase(0, std::string_view("闰").size());
        // A monthly lunar repeat names only the day; a yearly one names month and day.
        return text + "农历" + (repeat == Repeat::Yearly ? names.month : std::string()) + names.day;
    }
    // Weekly reads 每 and the weekday name instead of the repeat's name.
    if (repeat == Repeat::Weekly)
        return "每" + std::string(kWeekdayNames[static_cast<std::size_t>(DayOfWeek(kept) - 1)]);
    if (repeat == Repeat::Monthly)
        return text + std::to_string(kept.day) + "日";
    if (repeat == Repeat::Yearly)
        return text + std::to_string(kept.month) + "月" + std::to_string(kept.day) + "日";
    return text;
}

std::string readingText(const Task &task, const DateTime &first, bool lunarOnce)
{
    constexpr std::string_view kDot = " · ";
    // Kind name · title · lunar date (one-off lunar only) · date, weekday and time · repeat.
    std::string text(Describe(*task.kind).storedName);
    text.append(kDot).append(task.title).append(kDot);
    if (lunarOnce) {
        const LunarNames names = GetLunarNames(first.date);
        text.append("农历").append(names.month).append(names.day).append(kDot);
    }
    text.append(FormatDate(first.date))
        .append(" ")
        .append(kWeekdayNames[static_cast<std::size_t>(DayOfWeek(first.date) - 1)])
        .append(" ")
        .append(clockText(first.time))
        .append(kDot)
        .append(repeatText(task, first));
    return text;
}

QuickEntry read(std::string_view text, const DateTime &now)
{
    // The limit counts bytes, not characters.
    if (text.size() > kQuickEntryLongest)
        refuse("太长了：一行最多" + std::to_string(kQuickEntryLongest) + "个字节");
    const QuickEntryParts parts = ScanQuickEntry(text);
    if (!parts.error.empty())
        refuse(parts.error);
    // A line needs at least one time part.
    if (!parts.wait && !parts.date && !parts.period && !parts.clock && !parts.repeat)
        refuse("没有看到时间：请写上何时提醒，如“明天下午3点开会”");

    Task task;
    task.kind = parts.kind ? parts.kind->value : TaskKind::Schedule;
    task.repeat = parts.repeat ? parts.repeat->value : Repeat::Once;
    if (!AllowsRepeat(*task.kind, *task.repeat))
        refuse(std::string(Describe(*task.kind).storedName) + "任务不能" + quoted(parts.repeat->words) + "循环");
    // Placed before the title is read, so a refused time is reported before a missing title.
    const Placed placed = Resolver(parts, now).place(*task.repeat);
    task.title = trimmedTitle(OneLineText(parts.title));
    // A line with only a kind word and a time takes the kind word as its title.
    if (task.title.empty() && parts.kind)
        task.title = parts.kind->words;
    if (task.title.empty())
        refuse("没有任务名称：时间之外请写上要做的事，如“明天下午3点开会”");
    // The first moment must lie within kFarthestDays days of today, whatever placed it.
    if (DaysFromCivil(placed.first.date) - DaysFromCivil(now.date) > kFarthestDays)
        refuse(quoted(parts.date ? parts.date->words : parts.repeat->words) + "太远了");
    task.date = placed.kept;
    task.time = placed.first.time;
    task.calendar = placed.calendar;
    // A one-off lunar date also shows its lunar month and day in the reading.
    const bool lunarOnce = parts.date && parts.date->value.form == DateSaid::Form::Lunar && *task.repeat == Repeat::Once;
    std::string reading = readingText(task, placed.first, lunarOnce);
    return QuickEntry{std::move(task), placed.first, std::move(reading)};
}

}  // namespace

QuickEntryReading ReadQuickEntry(std::string_view text, const DateTime &now)
{
    try {
        return {read(text, now), {}};
    } catch (const Refusal &refusal) {
        // A Refusal's message goes out as it is.
        return {std::nullopt, refusal.message};
    } catch (const std::exception &error) {
        // Dates beyond the calendar's years (9999) end up here.
        return {std::nullopt, std::string("看不懂这一行：") + error.what()};
    }
}

}  // namespace tockly
