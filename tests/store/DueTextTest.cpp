/*
 * Tests ComposeDueText, which writes a due text from a date, a time and a repetition code from 1
 * to 6. Each code gives a different format. Codes 0 and 7 throw std::invalid_argument.
 */
#include "store/DueText.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace tockly {
namespace {

TEST(DueText, ComposesEachRepetition)
{
    struct Case {
        Date date;
        TimeOfDay time;
        int code;
        const char *expected;
    };
    // Code 1 gives the full date and time, 2 only minutes and seconds, 3 the time, and 4 the
    // weekday of the date (2011-11-03 gives 四, 11-06 gives 日). Code 5 gives the day without a zero
    // (3日), and 6 a zero-padded month and day (03日), including 02月29日 of 2012.
    const Case cases[] = {
        {{2011, 11, 3}, {8, 5, 9}, 1, "2011-11-03 08:05:09"},
        {{2011, 11, 3}, {8, 5, 9}, 2, "每小时 05:09"},
        {{2011, 11, 3}, {8, 5, 9}, 3, "每天 08:05:09"},
        {{2011, 11, 3}, {8, 5, 9}, 4, "每周四 08:05:09"},
        {{2011, 11, 6}, {23, 59, 59}, 4, "每周日 23:59:59"},
        {{2011, 11, 5}, {0, 0, 0}, 4, "每周六 00:00:00"},
        {{2011, 11, 3}, {8, 5, 9}, 5, "每月3日 08:05:09"},
        {{2012, 1, 31}, {8, 5, 9}, 5, "每月31日 08:05:09"},
        {{2011, 11, 3}, {8, 5, 9}, 6, "每年11月03日 08:05:09"},
        {{2012, 2, 29}, {8, 5, 9}, 6, "每年02月29日 08:05:09"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComposeDueText(c.date, c.time, c.code), c.expected) << c.code;
}

TEST(DueText, RefusesAnUnknownCode)
{
    // Both codes just outside 1 to 6 are refused.
    EXPECT_THROW(ComposeDueText({2011, 11, 3}, {8, 5, 9}, 7), std::invalid_argument);
    EXPECT_THROW(ComposeDueText({2011, 11, 3}, {8, 5, 9}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace tockly
