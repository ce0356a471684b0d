/*
 * Checks that CountdownColumn::Tick turns a list of countdown rows and the current time into one
 * text per row, leaving nullopt for a row that cannot be converted while later rows are still
 * computed. It also checks that each failure message appears in newFailures only on the tick where
 * it begins, and appears again after a tick on which it did not occur.
 */
#include "scheduler/CountdownColumn.h"

#include <gtest/gtest.h>

namespace tockly {
namespace {

// 9 April 2013 is lunar 2-29 of a year without 29 February: a lunar one-time
// countdown has no lunar date to count from on that day; 10 April has one.
const CountdownRow kBefore{"2013-04-09 10:00:00", "阳历", "1", "10:00:00"};
const CountdownRow kLunar{"2013-03-01 10:00:00", "农历", "1", "10:00:00"};
const CountdownRow kAfter{"每天 18:00:00", "阳历", "3", "18:00:00"};
const std::string kNoLunarText = "'2013-2-29' is not a valid date";

TEST(CountdownColumn, AFailingRowKeepsItsTextAndTheRowsAfterItAreUpdated)
{
    CountdownColumn column;
    const CountdownColumn::Update update = column.Tick({kBefore, kLunar, kAfter}, {{2013, 4, 9}, {9, 0, 0}});
    // kBefore is due one hour after 09:00 on its own day, so it shows 0天1:0:0; kAfter, daily at
    // 18:00, has 9 hours left.
    const std::vector<std::optional<std::string>> expected{"0天1:0:0", std::nullopt, "09:00:00"};
    EXPECT_EQ(update.texts, expected);
    EXPECT_EQ(update.newFailures, std::vector<std::string>{kNoLunarText});
}

TEST(CountdownColumn, AFailureIsReportedOnceWhileItLastsAndAgainWhenItComesBack)
{
    CountdownColumn column;
    std::vector<std::string> reported;
    const auto tick = [&](const DateTime &now) {
        // The two identical lunar rows fail with the same message, yet it is reported only once.
        for (const std::string &failure : column.Tick({kBefore, kLunar, kLunar, kAfter}, now).newFailures)
            reported.push_back(failure);
    };
    for (int second = 0; second < 60; ++second)
        tick({{2013, 4, 9}, {9, 0, second}});
    EXPECT_EQ(reported, std::vector<std::string>{kNoLunarText});

    // 10 April has a lunar date, so the failure ends; going back to 9 April reports it anew.
    tick({{2013, 4, 10}, {9, 0, 0}});
    tick({{2013, 4, 9}, {9, 1, 0}});
    EXPECT_EQ(reported, (std::vector<std::string>{kNoLunarText, kNoLunarText}));
}

}  // namespace
}  // namespace tockly
