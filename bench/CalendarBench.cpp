// Calendar files of 10,000 tasks: exporting them from the task database, and
// importing such a file into an empty one (goal: under a second each way).
// The tasks mix every kind and repeat; one in twelve is lunar, whose dates
// of the next ten years are listed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "calendar/CalendarFile.h"
#include "calendar/CalendarTransfer.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"

#include "BenchFolder.h"

namespace {

using namespace tockly;

// Each benchmark below exports or imports this many tasks, and an import must report exactly this
// many as added.
constexpr int kTasks = 10000;
const DateTime kNow{{2027, 1, 10}, {12, 0, 0}};

// The task follows from its number alone. The kind cycles through the first five entries of
// kTaskKinds, and the repeat code is 1 + number % 6. For number 13 that gives kind index 3, repeat
// 2, Gregorian, date 2028-02-14 and time 13:13:00.
Task task(int number)
{
    Task task;
    const KindDescriptor &kind = kTaskKinds[static_cast<std::size_t>(number % 5)];
    task.kind = kind.kind;
    task.title = std::string(kind.storedName) + " 任务 " + std::to_string(number);
    task.memo = kind.memo == MemoUse::ProgramPath ? "/usr/bin/xmessage" : "带上钥匙, 手机\n和伞";
    // A kind that takes no memo is left with an empty one, whatever was assigned above.
    if (kind.memo == MemoUse::None)
        task.memo.clear();
    task.repeat = static_cast<Repeat>(1 + number % 6);
    // A repeat the kind refuses falls back to Daily, so every task stays valid.
    if (!AllowsRepeat(kind.kind, *task.repeat))
        task.repeat = Repeat::Daily;
    task.calendar = number % 12 == 0 ? CalendarKind::Lunar : CalendarKind::Gregorian;
    // The day stays within 1..28, so every month in the table has it.
    task.date = Date{2027 + number % 3, 1 + number % 12, 1 + number % 28};
    task.time = TimeOfDay{number % 24, number % 60, 0};
    // The due text is composed from the fields above, as the store's record form of the task gives
    // it.
    task.dueText = RecordFromTask(task).dueText;
    return task;
}

// The tasks go into the table through the import path. Each carries its own seed-N string.
void fill(TaskTable &table)
{
    calendar::CalendarReading reading;
    for (int number = 0; number < kTasks; ++number)
        reading.tasks.push_back({task(number), "seed-" + std::to_string(number), "", false});
    calendar::ImportTasks(table, reading, kNow);
}

void BM_ExportTenThousandTasks(benchmark::State &state)
{
    BenchFolder folder;
    const auto table = TaskTable::Open(folder.file());
    fill(*table);
    calendar::EventWriter writer{calendar::LocalZone::Named("Asia/Shanghai"), {kNow, 10, false}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const calendar::ExportResult result = calendar::ExportTasks(*table, true, writer);
        // Only the last iteration's size is kept, for the file_MiB counter.
        bytes = result.text.size();
        benchmark::DoNotOptimize(result.text.data());
    }
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportTenThousandTasks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportTenThousandTasks(benchmark::State &state)
{
    std::string text;
    {
        BenchFolder folder;
        const auto table = TaskTable::Open(folder.file());
        fill(*table);
        calendar::EventWriter writer{calendar::LocalZone::Named("Asia/Shanghai"), {kNow, 10, false}};
        text = calendar::ExportTasks(*table, true, writer).text;
    }
    for (auto _ : state) {
        // Each iteration gets a new empty database outside the timed part, so every task is new to
        // it. Only parsing, reading and importing are measured.
        state.PauseTiming();
        auto folder = std::make_unique<BenchFolder>();
        const auto table = TaskTable::Open(folder->file());
        state.ResumeTiming();
        const calendar::ComponentPtr parsed = calendar::ParseCalendar(text, "bench.ics").root;
        const calendar::CalendarReading reading = calendar::TasksFromCalendar(parsed.get(), {kNow, 60, false});
        const calendar::ImportResult result = calendar::ImportTasks(*table, reading, kNow);
        // A shortfall marks the whole run as failed instead of reporting a time.
        if (result.added != kTasks)
            state.SkipWithError("not every task was imported");
    }
}
BENCHMARK(BM_ImportTenThousandTasks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
