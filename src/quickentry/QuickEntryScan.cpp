/*
 * Splits one typed line into the time words it names and the title left over. A Scanner walks the
 * text from the left. A run of blanks becomes one space of the title. Otherwise its matchers are
 * tried in a fixed order, and the first that takes text at that position wins. Text no matcher
 * takes is copied into the title. Each matcher stores what it read through put, which keeps the
 * words as typed and turns a slot filled twice into an error. The first error ends the scan.
 * Matching compares against a lower-cased copy whose byte offsets equal those of the text, so one
 * position serves both.
 */
#include "quickentry/QuickEntryScan.h"

#include <algorithm>
#include <array>
#include <string>

namespace tockly::quickentry {

namespace {

// ASCII only: no byte of a multi-byte UTF-8 character counts, so Chinese text next to an English
// word does not block the word-boundary checks in eat.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Changes only the bytes A–Z, so the copy keeps the length and offsets of the text.
std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The bytes of the UTF-8 character that begins at `pos`: 1 for a byte that
// begins none, so that any bytes move the scan on.
std::size_t characterLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The lead byte gives the length, e.g. 0xE5, the lead of a three-byte Chinese character, gives
    // 3; a stray continuation byte (0x80–0xBF) counts as 1.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut short by the end, or with a byte that is no continuation, is taken one byte
    // at a time.
    if (pos + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// The last entry is the ideographic (full-width) space.
constexpr std::array<std::string_view, 3> kBlanks{" ", "\t", "\u3000"};
// Chinese numerals: digits, and the characters that multiply.
constexpr std::string_view kTen = "十";
constexpr std::string_view kTwenty = "廿";
constexpr std::string_view kHundred = "百";
// Caps how many characters chineseNumber eats, which bounds each attempt.
constexpr int kLongestNumeral = 6;  // characters; years are digits

// Holds the text, its lower-cased copy and the parts found so far; run fills the parts and hands
// them over by move, so each Scanner is run once, as ScanQuickEntry does.
class Scanner final {
public:
    explicit Scanner(std::string_view text) : m_text(text), m_lower(lowerAscii(text)) {}

    QuickEntryParts run()
    {
        using Matcher = bool (Scanner::*)(std::size_t &);
        // The order decides which matcher wins where two could start at the same place, e.g. clock
        // comes before period so that "3pm" is read as an hour with its half of the day.
        static constexpr std::array<Matcher, 11> kMatchers{&Scanner::filler, &Scanner::kind, &Scanner::lunar,
            &Scanner::wait, &Scanner::weekday, &Scanner::date, &Scanner::dayWord, &Scanner::clock, &Scanner::period,
            &Scanner::repeat, &Scanner::englishDate};
        std::size_t pos = 0;
        // Stops at the first error, leaving the rest of the text unread.
        while (pos < m_text.size() && m_parts.error.empty()) {
            // Any run of blanks becomes a single space in the title, e.g. "a  \tb" gives "a b".
            if (const std::size_t after = blanks(pos); after != pos) {
                m_parts.title += ' ';
                pos = after;
                continue;
            }
            bool matched = false;
            // Each matcher works on a copy of the position, so one that fails partway leaves pos
            // where it was.
            for (const Matcher matcher : kMatchers) {
                std::size_t end = pos;
                if ((this->*matcher)(end)) {
                    pos = end;
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                // A number no matcher took stays whole in the title ("10000天后" is not "0天后").
                std::size_t length = characterLength(m_text, pos);
                // Only a run that starts with a digit grows; for any other character length stays
                // that of the one character.
                while (isDigit(m_text[pos]) && pos + length < m_text.size() && isDigit(m_text[pos + length]))
                    ++length;
                m_parts.title.append(m_text.substr(pos, length));
                pos += length;
            }
        }
        // The parts are moved out, so a second run would start from moved-from parts.
        return std::move(m_parts);
    }

private:
    // The word at `pos` as typed (lower case English compares); an English
    // word only where it stands alone, not inside a longer word.
    bool eat(std::size_t &pos, std::string_view word) const
    {
        // Compares the lower-cased copy, so "IN 10 MINUTES" matches "in"; a table word with
        // upper-case letters never matches.
        if (!std::string_view(m_lower).substr(pos).starts_with(word))
            return false;
        // The boundary is checked only on a side where the word has a letter, e.g. "am" does not
        // match inside "team", while "点" matches anywhere.
        if (isLetter(word.front()) && pos > 0 && isLetter(m_lower[pos - 1]))
            return false;
        const std::size_t end = pos + word.size();
        if (isLetter(word.back()) && end < m_lower.size() && isLetter(m_lower[end]))
            return false;
        pos = end;
        return true;
    }

    // Returns the first entry in table order whose word matches, or nullptr; where one word begins
    // another and has no letter boundary, the longer must come first.
    template <typename Table> auto eatAny(std::size_t &pos, const Table &table) const -> decltype(&table[0])
    {
        for (const auto &entry : table)
            if (eat(pos, wordOf(entry)))
                return &entry;
        return nullptr;
    }

    // These overloads let a table of plain words (kBlanks) and a table of entries with a word
    // field share eatAny.
    static std::string_view wordOf(std::string_view word) { return word; }
    template <typename Entry> static std::string_view wordOf(const Entry &entry) { return entry.word; }

    // Returns the position after any run of blanks; pos itself when none.
    std::size_t blanks(std::size_t pos) const
    {
        while (eatAny(pos, kBlanks) != nullptr) {
        }
        return pos;
    }

    // Digits (at most four) or a Chinese numeral ("十五", "二十三", "廿一", "两", "二〇二七").
    std::optional<int> number(std::size_t &pos) const
    {
        std::size_t end = pos;
        int value = 0;
        // At most four digits, e.g. "2027".
        while (end < m_text.size() && isDigit(m_text[end]) && end - pos < 4)
            value = value * 10 + (m_text[end++] - '0');
        if (end != pos) {
            // A fifth digit refuses the whole number without moving pos, e.g. "12345"; the Chinese
            // reading is not tried then.
            if (end < m_text.size() && isDigit(m_text[end]))
                return std::nullopt;
            pos = end;
            return value;
        }
        // Reached only when no digit stands at pos.
        return chineseNumber(pos);
    }

    std::optional<int> chineseNumber(std::size_t &pos) const
    {
        std::size_t end = pos;
        int total = 0;
        int digits = 0;       // as written digit by digit ("二〇二七")
        int current = -1;     // the last digit, not yet multiplied
        bool multiplied = false;
        int count = 0;
        // Each pass eats one character. The number ends at the first character that is no digit,
        // 十, 百, or a leading 廿.
        for (; count < kLongestNumeral; ++count) {
            if (const NameValue *digit = eatAny(end, kChineseDigits)) {
                // A digit after a multiplied digit that already has its own ones digit stops the
                // number.
                if (current >= 0 && multiplied)
                    break;  // "三十五六": one number at a time
                current = digit->value;
                digits = digits * 10 + digit->value;
            } else if (const int unit = eat(end, kTen) ? 10 : eat(end, kHundred) ? 100 : 0; unit != 0) {
                // A unit with no digit before it counts one of it: "十五" gives 10, then 5, so 15.
                // "二十三" gives 2×10, then 3, so 23.
                total += (current < 0 ? 1 : current) * unit;
                current = -1;
                multiplied = true;
            } else if (current < 0 && eat(end, kTwenty)) {
                total += 20;
                multiplied = true;
            } else {
                break;
            }
        }
        // Nothing eaten: pos stays and there is no number.
        if (count == 0)
            return std::nullopt;
        pos = end;
        // Without a unit the digits are read as written, one decimal place each.
        if (!multiplied)
            return digits;
        return total + std::max(current, 0);
    }

    // Keeps only the first message; later ones are dropped.
    void setError(std::string message)
    {
        if (m_parts.error.empty())
            m_parts.error = std::move(message);
    }

    // Puts a value into its slot; a slot said twice is an error naming both.
    template <typename Value>
    void put(std::optional<Said<Value>> &slot, Value value, std::size_t from, std::size_t to, std::string_view what)
    {
        // The quote is the text as typed, not the lower-cased copy.
        std::string words(m_text.substr(from, to - from));
        // A second value for a filled slot is dropped and the error quotes both, e.g. "明天后天" gives
        // an error naming "明天" and "后天" as a date said twice.
        if (slot) {
            setError("“" + slot->words + "”和“" + words + "”说了两次" + std::string(what));
            return;
        }
        slot = Said<Value>{value, std::move(words)};
    }

    void putDate(const DateSaid &date, std::size_t from, std::size_t to) { put(m_parts.date, date, from, to, "日期"); }

    // Filler words are eaten and recorded nowhere, so they leave no trace in the title.
    bool filler(std::size_t &pos) { return eatAny(pos, kFillers) != nullptr; }

    bool kind(std::size_t &pos)
    {
        const std::size_t from = pos;
        const KindWord *word = eatAny(pos, kKinds);
        if (word != nullptr)
            put(m_parts.kind, word->kind, from, pos, "任务种类");
        return word != nullptr;
    }

    // "农历八月十五", "农历腊月二十三", "农历正月初一", "农历初一", "除夕".
    bool lunar(std::size_t &pos)
    {
        const std::size_t from = pos;
        DateSaid date;
        date.form = DateSaid::Form::Lunar;
        // 除夕 carries no day; the last day of the twelfth month is marked by newYearsEve.
        if (eat(pos, kNewYearsEve)) {
            date.month = 12;
            date.newYearsEve = true;
            putDate(date, from, pos);
            return true;
        }
        // Once a lunar word is eaten this matcher always returns true, even on error, so the error
        // ends the scan.
        if (eatAny(pos, kLunarWords) == nullptr)
            return false;
        const std::size_t word = pos;
        pos = blanks(pos);
        // A month by name, or a number followed by 月; a number without 月 is not taken here and is
        // read again below as the day, so "农历十五" gives month 0, day 15.
        if (const NameValue *month = eatAny(pos, kLunarMonthNames)) {
            date.month = month->value;
        } else {
            std::size_t end = pos;
            if (const std::optional<int> month = number(end); month && eat(end, "月")) {
                date.month = *month;
                pos = end;
            }
        }
        const bool early = eat(pos, "初");
        const std::optional<int> day = number(pos);
        // "初" allows only days up to ten, e.g. "农历初十五" is refused.
        if (!day || (early && *day > 10)) {
            // When only blanks follow the lunar word, the quote ends at the word, e.g. "农历 开会"
            // quotes "农历".
            const std::size_t said = blanks(word) == pos ? word : pos;  // no trailing blank in the quote
            setError("“" + std::string(m_text.substr(from, said - from)) + "”后面少了农历的日子，如“农历八月十五”");
            return true;
        }
        date.day = *day;
        if (!eat(pos, "日"))
            eat(pos, "号");
        putDate(date, from, pos);
        return true;
    }

    // "10分钟后", "半小时后", "1个半小时后", "3天后", "in 10 minutes", "in half an hour".
    bool wait(std::size_t &pos)
    {
        const std::size_t from = pos;
        std::optional<int> count;
        bool half = false;
        const UnitWord *unit = nullptr;
        // The English form needs no closing word; "in" must stand alone, so "inbox" is not read
        // here.
        if (eat(pos, "in")) {
            pos = blanks(pos);
            if (eat(pos, "half an") || eat(pos, "half a"))
                half = true;
            else if (eat(pos, "an") || eat(pos, "a"))
                count = 1;
            else
                count = number(pos);
            pos = blanks(pos);
            unit = eatAny(pos, kUnits);
            // A unit with neither a count nor "half" is not a wait.
            if (unit == nullptr || (!count && !half))
                return false;
        } else {
            // Every part before the unit is optional, but the unit and a word from kAfterWords
            // must follow, e.g. "3天" alone is left to the later matchers.
            count = number(pos);
            eat(pos, "个");
            half = eat(pos, "半");
            eat(pos, "个");  // "半个小时"
            unit = eatAny(pos, kUnits);
            if (unit == nullptr || (!count && !half))
                return false;
            if (eatAny(pos, kAfterWords) == nullptr)
                return false;
        }
        // Counted in 64 bits. With a unit of 3600 seconds, "1个半小时后" gives 1×3600 + 1800 = 5400.
        const std::int64_t seconds = std::int64_t{count.value_or(0)} * unit->seconds + (half ? unit->seconds / 2 : 0);
        // Whole days of a date-moving unit become a day offset: with a unit of 86400 seconds,
        // "3天后" gives days 3, while "半天后" gives 43200 seconds of waiting.
        if (unit->movesDate && seconds % 86400 == 0) {
            DateSaid date;
            date.days = static_cast<int>(seconds / 86400);
            putDate(date, from, pos);
        } else {
            put(m_parts.wait, seconds, from, pos, "等候的时间");
        }
        return true;
    }

    // "周五", "星期天", "下周一", "每周三", "monday", "next friday", "every monday".
    bool weekday(std::size_t &pos)
    {
        const std::size_t from = pos;
        bool every = false;
        bool next = false;
        // "这", "这个" and "本" are eaten but change nothing: this week's day is the default.
        if (eat(pos, "每个") || eat(pos, "每"))
            every = true;
        else if (eat(pos, "下个") || eat(pos, "下"))
            next = true;
        else if (!eat(pos, "这个") && !eat(pos, "这"))
            eat(pos, "本");
        int day = 0;
        // After a week word a weekday name must follow, or nothing is read.
        if (eatAny(pos, kWeekWords) != nullptr) {
            const NameValue *name = eatAny(pos, kChineseWeekdays);
            if (name == nullptr)
                return false;
            day = name->value;
        } else if (pos == from) {
            if (eat(pos, "every"))
                every = true;
            else if (eat(pos, "next"))
                next = true;
            else if (!eat(pos, "this"))
                eat(pos, "on");
            pos = blanks(pos);
            const NameValue *name = eatAny(pos, kEnglishWeekdays);
            if (name == nullptr)
                return false;
            day = name->value;
        } else {
            return false;
        }
        DateSaid date;
        date.form = DateSaid::Form::Weekday;
        date.weekday = day;
        date.nextWeek = next;
        putDate(date, from, pos);
        // "every" also fills the repeat slot with the same quote, so a repeat word elsewhere in
        // the line clashes with it.
        if (every)
            put(m_parts.repeat, Repeat::Weekly, from, pos, "循环");
        return true;
    }

    // "12月25日", "1月5号", "明年1月1日", "2027年3月1日", "2027-03-01", "下个月1号", "15号".
    bool date(std::size_t &pos)
    {
        const std::size_t from = pos;
        DateSaid date;
        date.form = DateSaid::Form::MonthDay;
        std::size_t end = pos;
        // Only a year written in four digits counts; "2027" with neither a separator nor 年 is not
        // a date.
        if (const std::optional<int> year = number(end); year && end - pos == 4 && isDigit(m_text[pos])) {
            if (separator(end))
                return isoDate(pos, end, *year);
            if (!eat(end, "年"))
                return false;
            date.year = year;
            pos = end;
        } else if (eat(pos, "明年")) {
            date.yearsAhead = 1;
        } else if (eat(pos, "后年")) {
            date.yearsAhead = 2;
        } else {
            eat(pos, "今年");
        }
        // True for "今年" too, although it sets nothing.
        const bool yearSaid = pos != from;
        // "下个月" only without a year, and it makes the number a day of next month.
        if (!yearSaid && (eat(pos, "下个月") || eat(pos, "下月"))) {
            date.form = DateSaid::Form::DayOfMonth;
            date.monthsAhead = 1;
        }
        std::optional<int> first = number(pos);
        if (!first)
            return false;
        // "12月25" is read with or without a closing 日 or 号.
        if (date.form == DateSaid::Form::MonthDay && eat(pos, "月")) {
            date.month = *first;
            first = number(pos);
            if (!first)
                return false;
        } else if (yearSaid) {
            return false;
        } else {
            date.form = DateSaid::Form::DayOfMonth;
        }
        date.day = *first;
        const bool marked = eat(pos, "日") || eat(pos, "号");
        // A bare day needs 日 or 号: "15号" is a day, "15" is not.
        if (!marked && date.form == DateSaid::Form::DayOfMonth)
            return false;
        putDate(date, from, pos);
        return true;
    }

    bool separator(std::size_t &pos) const { return eat(pos, "-") || eat(pos, "/") || eat(pos, "."); }

    // The rest of "2027-03-01" after its year.
    bool isoDate(std::size_t &pos, std::size_t end, int year)
    {
        const std::optional<int> month = number(end);
        // Each separator is checked on its own, so "2027/03.01" reads as well as "2027-03-01". The
        // quote runs from the first digit of the year.
        if (!month || !separator(end))
            return false;
        const std::optional<int> day = number(end);
        if (!day)
            return false;
        DateSaid date;
        date.form = DateSaid::Form::MonthDay;
        date.year = year;
        date.month = *month;
        date.day = *day;
        putDate(date, pos, end);
        pos = end;
        return true;
    }

    // "dec 25", "december 25th", "on dec 25".
    bool englishDate(std::size_t &pos)
    {
        const std::size_t from = pos;
        if (eat(pos, "on"))
            pos = blanks(pos);
        const NameValue *month = eatAny(pos, kEnglishMonths);
        if (month == nullptr)
            return false;
        pos = blanks(pos);
        const std::size_t dayAt = pos;
        const std::optional<int> day = number(pos);
        // The day must be written in digits, e.g. "dec 25".
        if (!day || pos == dayAt || !isDigit(m_text[dayAt]))
            return false;
        // The suffix is optional and is not matched against the number, so "dec 25st" is read too.
        if (!eat(pos, "st") && !eat(pos, "nd") && !eat(pos, "rd"))
            eat(pos, "th");
        DateSaid date;
        date.form = DateSaid::Form::MonthDay;
        date.month = month->value;
        date.day = *day;
        putDate(date, from, pos);
        return true;
    }

    bool dayWord(std::size_t &pos)
    {
        const std::size_t from = pos;
        const DayWord *word = eatAny(pos, kDays);
        if (word == nullptr)
            return false;
        DateSaid date;
        date.days = word->offset;
        putDate(date, from, pos);
        // A day word that also names a part of the day fills the period slot, so a later period
        // word clashes with it.
        if (word->period)
            put(m_parts.period, FindPeriod(*word->period), from, pos, "时段");
        return true;
    }

    bool period(std::size_t &pos)
    {
        const std::size_t from = pos;
        // Reached only where clock did not take the text, so am or pm here stands after no hour.
        const PeriodWord *word = eatAny(pos, kPeriods);
        // "am" and "pm" only after an hour (clock takes them there).
        if (word == nullptr || word->word == "am" || word->word == "pm")
            return false;
        put(m_parts.period, word, from, pos, "时段");
        return true;
    }

    // "15:30", "3点", "3点半", "3点一刻", "三点四十五", "十点零五分", "3pm", "at 7:30", "at 9".
    bool clock(std::size_t &pos)
    {
        const std::size_t from = pos;
        // "at" stands alone; "atlas" is not read here.
        const bool at = eat(pos, "at");
        if (at)
            pos = blanks(pos);
        const std::size_t hourAt = pos;
        const std::optional<int> hour = number(pos);
        if (!hour)
            return false;
        ClockSaid said;
        said.hour = *hour;
        bool plainNumber = false;  // "at 9", "9am": no hour word
        const bool digits = isDigit(m_text[hourAt]);
        // Only an hour in digits takes a colon, half- or full-width.
        if (digits && (eat(pos, ":") || eat(pos, "："))) {
            const std::size_t minuteAt = pos;
            const std::optional<int> minute = number(pos);
            // Minutes and seconds after a colon must be two digits: "15:30" reads, "15:5" does
            // not.
            if (!minute || pos - minuteAt != 2)
                return false;
            said.minute = *minute;
            if (eat(pos, ":") || eat(pos, "：")) {
                const std::size_t secondAt = pos;
                const std::optional<int> second = number(pos);
                if (!second || pos - secondAt != 2)
                    return false;
                said.second = *second;
            }
        } else if (eat(pos, "点钟") || eat(pos, "点") || eat(pos, "时")) {
            said.bare = true;
            if (eat(pos, "半")) {
                said.minute = 30;
            } else if (eat(pos, "一刻")) {
                said.minute = 15;
            } else if (eat(pos, "三刻")) {
                said.minute = 45;
            } else if (!eat(pos, "整")) {
                std::size_t end = pos;
                if (const std::optional<int> minute = number(end)) {
                    pos = end;
                    said.minute = *minute;
                    eat(pos, "分");
                    end = pos;
                    if (const std::optional<int> second = number(end); second && eat(end, "秒")) {
                        said.second = *second;
                        pos = end;
                    }
                }
            }
        } else if (!digits) {
            return false;
        } else {
            said.bare = true;
            plainNumber = true;
        }
        // "3pm", "3 pm", "7:30am"
        std::size_t end = blanks(pos);
        // Blanks may stand before am or pm, and eat rejects "am" inside "amazing". When neither
        // follows, pos stays before the blanks, which then go into the title.
        if (const PeriodWord *half = eat(end, "am") ? FindPeriod("am") : eat(end, "pm") ? FindPeriod("pm") : nullptr) {
            // The quote is the two letters alone; am or pm fixes the half of the day, so the hour
            // is no longer bare.
            put(m_parts.period, half, end - 2, end, "时段");
            said.bare = false;
            pos = end;
        } else if (plainNumber && !at) {
            return false;  // a number alone is no hour ("买3个")
        }
        put(m_parts.clock, said, from, pos, "时刻");
        return true;
    }

    bool repeat(std::size_t &pos)
    {
        const std::size_t from = pos;
        // A repeat word fills the slot that "every" weekdays also fill.
        const RepeatWord *word = eatAny(pos, kRepeats);
        if (word != nullptr)
            put(m_parts.repeat, word->repeat, from, pos, "循环");
        return word != nullptr;
    }

    // A view: the text must outlive the Scanner, as it does within ScanQuickEntry.
    std::string_view m_text;
    // Same length and offsets as m_text; only compared, never quoted.
    std::string m_lower;
    QuickEntryParts m_parts;
};

}  // namespace

// A fresh Scanner per call, so no state is carried between calls.
QuickEntryParts ScanQuickEntry(std::string_view text)
{
    return Scanner(text).run();
}

}  // namespace tockly::quickentry
