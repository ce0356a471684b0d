// Converting every day of 1901..2050 (54,787 days) is one iteration.

#include <benchmark/benchmark.h>

#include <vector>

#include "lunar/DateCn.h"

namespace {

// The day list is built on the first call only, outside any timed loop. It runs from 1901-01-01 to
// 2050-12-31 inclusive, with the bounds converted to day numbers.
const std::vector<tockly::Date> &allDays()
{
    static const std::vector<tockly::Date> days = [] {
        std::vector<tockly::Date> result;
        const std::int64_t last = tockly::DaysFromCivil({2050, 12, 31});
        for (std::int64_t day = tockly::DaysFromCivil({1901, 1, 1}); day <= last; ++day)
            result.push_back(tockly::CivilFromDays(day));
        return result;
    }();
    return days;
}

void BM_LunarMonthDayAllDays(benchmark::State &state)
{
    const std::vector<tockly::Date> &days = allDays();
    // One pass over the whole list is one iteration, so the reported time covers every day.
    for (auto _ : state) {
        for (const tockly::Date &date : days)
            benchmark::DoNotOptimize(tockly::GetLunarMonthDay(date));
    }
    // The counter shows how many conversions one iteration holds.
    state.counters["days"] = static_cast<double>(days.size());
}
BENCHMARK(BM_LunarMonthDayAllDays)->Unit(benchmark::kMillisecond);

// The 205 days without a lunar date text fail with ConversionError, as they do for callers.
void BM_LunarDateStrAllDays(benchmark::State &state)
{
    const std::vector<tockly::Date> &days = allDays();
    for (auto _ : state) {
        for (const tockly::Date &date : days) {
            try {
                // Failing days still pay for the throw and catch inside the timed loop.
                benchmark::DoNotOptimize(tockly::GetLunarDateStr(date));
            } catch (const tockly::ConversionError &) {
                // The handler has work of its own, so the failing call is not dropped as unused.
                benchmark::ClobberMemory();
            }
        }
    }
    state.counters["days"] = static_cast<double>(days.size());
}
BENCHMARK(BM_LunarDateStrAllDays)->Unit(benchmark::kMillisecond);

}  // namespace
