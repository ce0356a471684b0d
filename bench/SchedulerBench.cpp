#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "scheduler/DueScan.h"
#include "scheduler/MissedReminders.h"
#include "store/TaskRow.h"

namespace {

using namespace tockly;

class NoDispatcher final : public TaskDispatcher {
public:
    void showReminder(const Task &) override {}
    void warnShutdown(const Task &) override {}
    void LaunchTaskProgram(const std::string &, RunMode) override {}
    void ExpireTask(std::int64_t) override {}
    void ReportScanError(const std::string &) override {}
};

// Active tasks of every kind, code and date kind, spread over the day.
std::vector<Task> activeTasks(int count)
{
    static const char *const kKinds[] = {"日程", "闹钟", "计时", "程序", "关机"};
    std::vector<Task> tasks;
    tasks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TaskRecord task;
        task.id = count - i;
        task.kind = kKinds[i % 5];
        task.title = "任务" + std::to_string(i);
        task.memo = std::string{task.kind == "程序" ? "/usr/bin/true" : "备注"};
        const Date date{2011 + i % 3, 1 + i % 12, 1 + i % 28};
        const TimeOfDay time{i % 24, (i * 7) % 60, (i * 13) % 60};
        task.date = FormatDate(date);
        task.time = FormatTime(time);
        task.repeat = std::to_string(1 + i % 6);
        task.calendar = std::string{i % 4 == 0 ? "农历" : "阳历"};
        task.dueText = task.date + " " + task.time;
        task.runMode = std::string{"1"};
        tasks.push_back(TaskFromRecord(task));
    }
    return tasks;
}

// Ticks of the due-task scan over the whole grid, one new second each.
void tickScan(benchmark::State &state, const UpcomingGrid &grid)
{
    NoDispatcher dispatcher;
    DueScan scan{grid, dispatcher};
    DateTime now{{2012, 3, 14}, {9, 30, 0}};
    for (auto _ : state) {
        now = AddSeconds(now, 1);
        scan.Tick(now);
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}

// One tick of the due-task scan: one new second over the whole grid.
void BM_ScanTick(benchmark::State &state)
{
    UpcomingGrid grid;
    grid.Fill(activeTasks(static_cast<int>(state.range(0))));
    tickScan(state, grid);
}
BENCHMARK(BM_ScanTick)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The same with every tenth task ringing on a kept calendar item: 400 moments
// each, a day apart, looked up instead of a rule.
void BM_ScanTickWithItemRings(benchmark::State &state)
{
    const std::vector<Task> tasks = activeTasks(static_cast<int>(state.range(0)));
    std::map<std::int64_t, std::vector<RingMoment>> rings;
    for (std::size_t i = 0; i < tasks.size(); i += 10) {
        std::vector<RingMoment> &moments = rings[tasks[i].id];
        for (int day = 0; day < 400; ++day)
            moments.push_back({{CivilFromDays(DaysFromCivil({2012, 1, 1}) + day), {9, 0, 0}}, {}, {}});
    }
    UpcomingGrid grid;
    grid.Fill(tasks, rings);
    tickScan(state, grid);
    state.counters["ringing"] = static_cast<double>(rings.size());
}
BENCHMARK(BM_ScanTickWithItemRings)->Arg(10'000)->Unit(benchmark::kMillisecond);

// What came due in a whole week without a scan: the longest gap looked at.
void BM_MissedReminders(benchmark::State &state)
{
    UpcomingGrid grid;
    grid.Fill(activeTasks(static_cast<int>(state.range(0))));
    const DateTime now{{2012, 3, 14}, {9, 30, 0}};
    const DateTime lastExamined = AddSeconds(now, -kMissedGapSeconds);
    std::size_t listed = 0;
    for (auto _ : state) {
        const MissedReminders missed = FindMissedReminders(grid, lastExamined, now);
        listed = missed.reminders.size();
        benchmark::DoNotOptimize(missed);
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_MissedReminders)->Arg(1'000)->Unit(benchmark::kMillisecond);

}  // namespace
