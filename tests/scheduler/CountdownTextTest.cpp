/*
 * Checks CountdownText, which takes one countdown row and the current time and returns the text
 * the countdown shows. It returns nullopt when the row keeps its text, and throws ConversionError
 * naming the text it could not convert. A table of cases covers one-time, daily and lunar rows,
 * plus rows whose code or date kind it does not count down.
 */
#include "scheduler/CountdownText.h"

#include <gtest/gtest.h>

namespace tockly {
namespace {

struct CountdownCase {
    const char *name;
    CountdownRow row;
    DateTime now;
    const char *text;  // null: the row keeps its text
};

// One-time rows show days and unpadded h:m:s left: from 24 January 08:30:15 to 27 January 10:00:00
// is 3 days and 1:29:45. From the due moment on they show 已经完成. Daily rows show zero-padded
// HH:MM:SS until today's time, stay done until midnight and count down again from 00:00. Lunar
// rows count from today's lunar date.
const CountdownCase kCases[] = {
    {"once, days ahead", {"2013-01-27 10:00:00", "阳历", "1", "10:00:00"}, {{2013, 1, 24}, {8, 30, 15}}, "3天1:29:45"},
    {"once, a second ahead", {"2013-01-27 10:00:00", "阳历", "1", "10:00:00"}, {{2013, 1, 27}, {9, 59, 59}},
        "0天0:0:1"},
    {"once, at its moment", {"2013-01-27 10:00:00", "阳历", "1", "10:00:00"}, {{2013, 1, 27}, {10, 0, 0}}, "已经完成"},
    {"once, long past", {"2013-01-27 10:00:00", "阳历", "1", "10:00:00"}, {{2014, 1, 1}, {0, 0, 0}}, "已经完成"},
    {"daily, half an hour ahead", {"每天 18:00:00", "阳历", "3", "18:00:00"}, {{2013, 1, 24}, {17, 30, 0}},
        "00:30:00"},
    {"daily, at its time", {"每天 18:00:00", "阳历", "3", "18:00:00"}, {{2013, 1, 24}, {18, 0, 0}}, "已经完成"},
    {"daily, until midnight", {"每天 18:00:00", "阳历", "3", "18:00:00"}, {{2013, 1, 24}, {23, 59, 59}}, "已经完成"},
    {"daily, from midnight", {"每天 18:00:00", "阳历", "3", "18:00:00"}, {{2013, 1, 25}, {0, 0, 0}}, "18:00:00"},
    // 15 January 2013 is lunar 12-04.
    {"lunar once, counted from today's lunar date", {"2013-12-05 10:00:00", "农历", "1", "10:00:00"},
        {{2013, 1, 15}, {9, 0, 0}}, "1天1:0:0"},
    {"lunar once, reached", {"2013-12-04 09:00:00", "农历", "1", "09:00:00"}, {{2013, 1, 15}, {9, 0, 0}}, "已经完成"},
    {"lunar daily", {"每天 09:00:00", "农历", "3", "09:00:00"}, {{2013, 4, 9}, {8, 59, 0}}, "00:01:00"},
    {"hourly keeps its text", {"每小时 00:00", "阳历", "2", "09:00:00"}, {{2013, 1, 15}, {9, 0, 0}}, nullptr},
    {"weekly keeps its text", {"x", "农历", "4", "x"}, {{2013, 1, 15}, {9, 0, 0}}, nullptr},
    {"empty code keeps its text", {"x", "阳历", "", "x"}, {{2013, 1, 15}, {9, 0, 0}}, nullptr},
    {"other date kind keeps its text", {"x", "", "x", "x"}, {{2013, 1, 15}, {9, 0, 0}}, nullptr},
};

TEST(CountdownText, ShowsTheTimeLeftOrDone)
{
    for (const CountdownCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> text = CountdownText(c.row, c.now);
        // The streamed *text is evaluated only when the check fails, that is only when text holds
        // a value, so the optional is never dereferenced while empty.
        if (c.text == nullptr)
            EXPECT_FALSE(text) << *text;
        else
            EXPECT_EQ(text.value_or("(keeps)"), c.text);
    }
}

// Each case fails at a different step: a code that is no number, a due text that is no date for a
// one-time row, a time that is no time, and a day with no lunar date text.
TEST(CountdownText, FailsNamingTheTextThatDoesNotConvert)
{
    const struct {
        const char *name;
        CountdownRow row;
        DateTime now;
        const char *namedText;
    } cases[] = {
        {"code", {"2013-01-27 10:00:00", "阳历", "一", "10:00:00"}, {{2013, 1, 15}, {9, 0, 0}}, "一"},
        {"due text", {"每天 10:00:00", "阳历", "1", "10:00:00"}, {{2013, 1, 15}, {9, 0, 0}}, "每天 10:00:00"},
        {"time", {"每天 10:00:00", "阳历", "3", "10点"}, {{2013, 1, 15}, {9, 0, 0}}, "10点"},
        // 9 April 2013 is lunar 2-29 of a year without 29 February.
        {"today's lunar date", {"2013-03-01 10:00:00", "农历", "1", "10:00:00"}, {{2013, 4, 9}, {9, 0, 0}},
            "2013-2-29"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            CountdownText(c.row, c.now);
            // Reached only if CountdownText returned instead of throwing.
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError &error) {
            // Only the named text is looked for, so the wording around it in the message may
            // change.
            EXPECT_NE(std::string(error.what()).find(c.namedText), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tockly
