// The task store under load: reloading the upcoming grid from 10,000 active
// tasks, inserting 10,000 tasks one committed statement each, and the check
// for other processes' writes that runs before every scan tick.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "store/UpcomingGrid.h"

#include "BenchFolder.h"

namespace {

constexpr int kTasks = 10000;

tockly::TaskRecord alarm(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "闹钟任务 %d", number);
    return tockly::TaskRecord{
        0, "闹钟", name, "起床, 带上钥匙和手机", "2011-11-03", "每天 08:05:09", "阳历", "3", "08:05:09", "", "0"};
}

// Fills the table in one transaction: only the reload is measured.
void seed(const std::filesystem::path &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
        "Insert Into Task (tasktype,taskname,taskmemo,taskdate,tasktime,tasktimetype,xhtype,tasktemptime) "
        "values (?,?,?,?,?,?,?,?)",
        -1, &insert, nullptr);
    for (int number = 0; number < kTasks; ++number) {
        const tockly::TaskRecord task = alarm(number);
        int column = 1;
        for (const std::string *value : {&task.kind, &task.title, &task.memo, &task.date, &task.dueText,
                 &task.calendar, &task.repeat, &task.time})
            sqlite3_bind_text(insert, column++, value->c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void ReloadGrid10000(benchmark::State &state)
{
    const BenchFolder folder;
    seed(folder.file());
    const auto table = tockly::TaskTable::Open(folder.file());
    tockly::UpcomingGrid grid;
    for (auto _ : state) {
        grid.Reload(*table);
        benchmark::DoNotOptimize(grid.UpcomingCount());
    }
    if (grid.UpcomingCount() != kTasks)
        state.SkipWithError("the grid did not hold every active task");
    state.counters["rows"] = grid.UpcomingCount();
}
BENCHMARK(ReloadGrid10000)->Unit(benchmark::kMillisecond);

// Every insert is its own committed statement with synchronous=FULL, as the
// editors save: the rate is bounded by the disk's flushes, not by the code.
void Insert10000OneStatementEach(benchmark::State &state)
{
    const BenchFolder folder;
    const auto table = tockly::TaskTable::Open(folder.file());
    for (auto _ : state) {
        for (int number = 0; number < kTasks; ++number)
            table->Insert(tockly::TaskFromRecord(alarm(number)));
    }
    state.counters["inserts/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * kTasks, benchmark::Counter::kIsRate);
}
BENCHMARK(Insert10000OneStatementEach)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The running program asks every second whether another process wrote to the
// database: goal under 20 µs a tick, with 10,000 tasks and with a write by
// another connection before every check (then the page cache is read again).
void ChangeCheckPerTick(benchmark::State &state)
{
    const BenchFolder folder;
    seed(folder.file());
    const auto table = tockly::TaskTable::Open(folder.file());
    const bool otherWrites = state.range(0) != 0;
    const auto other = otherWrites ? tockly::TaskTable::Open(folder.file()) : nullptr;
    std::int64_t last = table->DataVersion().value_or(0);
    std::int64_t changes = 0;
    for (auto _ : state) {
        if (other) {
            state.PauseTiming();
            other->Insert(tockly::TaskFromRecord(alarm(kTasks)));
            state.ResumeTiming();
        }
        const std::int64_t version = table->DataVersion().value_or(last);
        changes += version != last ? 1 : 0;
        last = version;
    }
    if (otherWrites && changes != static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("a write by the other connection was not seen");
    state.counters["goal_us"] = 20;
}
BENCHMARK(ChangeCheckPerTick)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChangeCheckPerTick)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
