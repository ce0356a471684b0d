/*
 * Checks the fixed text forms of dates and times, reading them back from short, padded or
 * space-framed text, and refusing malformed text with a message that quotes it. It also checks
 * weekday numbering from Sunday, adding seconds across day, month and year boundaries, and that
 * the day count converts both ways.
 */
#include "lunar/DateText.h"

#include <gtest/gtest.h>

namespace tockly {
namespace {

TEST(DateText, FormatsTheSystemForms)
{
    const DateTime moment{{2011, 11, 3}, {8, 5, 9}};
    EXPECT_EQ(FormatDate(moment.date), "2011-11-03");
    EXPECT_EQ(FormatTime(moment.time), "08:05:09");
    // The clock face keeps only minutes and seconds, so 08:05:09 shows as "05:09".
    EXPECT_EQ(FormatClockFace(moment.time), "05:09");
    EXPECT_EQ(FormatDateTime(moment), "2011-11-03 08:05:09");
}

TEST(DateText, ReadsShortAndPaddedParts)
{
    EXPECT_EQ(ReadDate("2013-12-4"), (Date{2013, 12, 4}));
    EXPECT_EQ(ReadDate("2013-12-04"), (Date{2013, 12, 4}));
    // Spaces around the text are accepted, and 2012 is a leap year, so the 29th of February is
    // read.
    EXPECT_EQ(ReadDate(" 2012-2-29 "), (Date{2012, 2, 29}));
    EXPECT_EQ(ReadTime("8:5:9"), (TimeOfDay{8, 5, 9}));
    EXPECT_EQ(ReadTime("23:59:59"), (TimeOfDay{23, 59, 59}));
    EXPECT_EQ(ReadDateTime("2011-11-03 08:05:09"), (DateTime{{2011, 11, 3}, {8, 5, 9}}));
}

TEST(DateText, RejectsWhatIsNoDateOrTimeAndNamesTheText)
{
    // These are impossible days, wrong separators, too many digits, extra or leading characters
    // and signs; each must be refused with the text quoted in single quotes in the message.
    for (const char *text : {"2013-2-29", "2014-2-30", "2013-13-01", "2013-00-10", "2013-4-31", "", "2013/12/04",
             "20130-1-1", "2013-1-1-", "x2013-1-1", "2013-+1-1", "2013-1-001"}) {
        SCOPED_TRACE(text);
        try {
            ReadDate(text);
            ADD_FAILURE() << "read as a date";
        } catch (const ConversionError &error) {
            EXPECT_NE(std::string(error.what()).find("'" + std::string(text) + "'"), std::string::npos);
        }
    }
    // A time needs exactly three parts, each within its range, so "12:00" and "24:00:00" are both
    // refused.
    for (const char *text : {"24:00:00", "12:60:00", "12:00:60", "12:00", "1:2:3:4", "aa:bb:cc", "-1:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadTime(text), ConversionError);
    }
    EXPECT_THROW(ReadDateTime("2011-11-03"), ConversionError);
    EXPECT_THROW(ReadDateTime("2011-11-31 08:00:00"), ConversionError);
}

TEST(DateText, WeekdayCountsFromSunday)
{
    // Sunday counts as 1, so a Thursday is 5.
    EXPECT_EQ(DayOfWeek({2011, 11, 3}), 5);  // a Thursday
    EXPECT_EQ(DayOfWeek({2011, 11, 6}), 1);  // a Sunday
    EXPECT_EQ(DayOfWeek({1901, 1, 1}), 3);   // a Tuesday
    EXPECT_EQ(DayOfWeek({1970, 1, 1}), 5);
    EXPECT_EQ(DayOfWeek({1969, 12, 31}), 4);
}

TEST(DateText, AddingSecondsCarriesOverDaysMonthsAndYears)
{
    // 23:58:00 plus 300 seconds passes midnight to 00:03:00, carrying the day, the month and the
    // year at once.
    EXPECT_EQ(AddSeconds({{2011, 12, 31}, {23, 58, 0}}, 300), (DateTime{{2012, 1, 1}, {0, 3, 0}}));
    EXPECT_EQ(AddSeconds({{2012, 2, 28}, {12, 0, 0}}, 86400), (DateTime{{2012, 2, 29}, {12, 0, 0}}));
    EXPECT_EQ(AddSeconds({{2012, 3, 1}, {0, 0, 0}}, -1), (DateTime{{2012, 2, 29}, {23, 59, 59}}));
    // This makes about 1605 round trips in steps of 997 days, covering both negative and positive
    // day counts.
    for (std::int64_t days = -800000; days <= 800000; days += 997)
        EXPECT_EQ(DaysFromCivil(CivilFromDays(days)), days);
}

}  // namespace
}  // namespace tockly
