// Reading one typed line into a task, the work the quick-entry box does at
// every key: a line of each form, the longest searches (lunar yearly, a date
// years ahead), and a refused line. One iteration reads one line.

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "quickentry/QuickEntryReader.h"

namespace {

constexpr tockly::DateTime kNow{{2026, 12, 16}, {14, 20, 30}};

constexpr std::array<std::string_view, 9> kLines{
    "明天下午3点开会",
    "每年农历八月十五 中秋",
    "农历二月三十 测试",
    "每年农历二月三十 测试",  // every day of three lunar years walked, then refused
    "每年2月29日 生日",
    "every monday 9am standup",
    "1个半小时后吃药",
    "remind me to call mom tomorrow at 9am",
    "下午25点开会",
};

void BM_ReadQuickEntry(benchmark::State &state)
{
    const std::string_view line = kLines[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(tockly::ReadQuickEntry(line, kNow));
    state.SetLabel(std::string(line));
}
BENCHMARK(BM_ReadQuickEntry)->DenseRange(0, kLines.size() - 1)->Unit(benchmark::kMicrosecond);

// The longest line read, a title every matcher tries at every character.
void BM_ReadQuickEntryLongest(benchmark::State &state)
{
    std::string line = "明天下午3点";
    while (line.size() + std::string_view("会议室里讨论预算").size() <= tockly::kQuickEntryLongest)
        line += "会议室里讨论预算";
    for (auto _ : state)
        benchmark::DoNotOptimize(tockly::ReadQuickEntry(line, kNow));
}
BENCHMARK(BM_ReadQuickEntryLongest)->Unit(benchmark::kMicrosecond);

}  // namespace
