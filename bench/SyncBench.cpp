// The calendar sync against a local Radicale: a first round that sends 1,000
// reminders, and a round with nothing changed (goal: under 100 ms and one
// request), and that one request alone, beside the sync-collection REPORT a
// changed calendar is asked. A quiet round asks only the calendar's getctag:
// Radicale works it out from every item's cached ETag, while a sync token
// also takes every item's history, three or four times the work. Both cost
// the server time in proportion to the calendar, far more on a busy machine.
// A request the server barely works on shows our client's and the
// connection's own share, about a millisecond; the round's own work is its
// CPU time. The first round is slow for a like reason: each PUT has Radicale
// look through the whole calendar for the item's UID.
// Run by `./scripts/bench.sh sync`.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <QCoreApplication>

#include "RadicaleServer.h"
#include "caldav/CalDavClient.h"
#include "caldav/DavConnection.h"
#include "store/DueText.h"
#include "store/SyncStateTable.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "calendar/EventMapping.h"
#include "sync/SyncRound.h"

namespace {

constexpr int kReminders = 1000;
// Google Benchmark calls a function once for each trial of an iteration count;
// a fixed count makes one call, so that a calendar is set up once and holds
// exactly the reminders asked for (set up again, it would first receive the
// former ones and then send as many new).
constexpr int kQuietRounds = 30;
const tockly::DateTime kNow{{2026, 12, 13}, {10, 0, 0}};

// A program folder with `count` one-time reminders and a calendar of its own.
class SyncedFolder {
public:
    SyncedFolder(tockly::test::RadicaleServer &server, const std::string &calendarName, int count)
        : m_calendar(QString::fromStdString(server.makeCalendar("bench", calendarName)))
        , m_connection(QStringLiteral("bench"), QString())
        , m_client(m_connection)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tockly-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder from " + pattern);
        m_path = pattern;
        std::filesystem::create_directories(m_path / "LData");
        tockly::TaskTable::Create(tockly::TaskTable::DatabaseFile(m_path));
        m_tasks = tockly::TaskTable::Open(tockly::TaskTable::DatabaseFile(m_path));
        m_tasks->Transaction([&] {
            for (int number = 0; number < count; ++number) {
                tockly::TaskRecord task;
                task.kind = "日程";
                task.title = "reminder " + std::to_string(number);
                task.memo = "memo";
                const tockly::Date date{2027, 1 + number % 12, 1 + number % 28};
                const tockly::TimeOfDay time{number % 24, number % 60, 0};
                task.date = tockly::FormatDate(date);
                task.time = tockly::FormatTime(time);
                task.calendar = "阳历";
                task.repeat = "1";
                task.dueText = tockly::ComposeDueText(date, time, 1);
                m_tasks->Insert(tockly::TaskFromRecord(task));
            }
        });
    }
    ~SyncedFolder() { std::filesystem::remove_all(m_path); }

    int reminders() const { return static_cast<int>(m_tasks->AllTasks().size()); }

    tockly::sync::SyncOutcome sync()
    {
        return tockly::sync::SyncRound(*m_tasks, m_client, m_calendar, m_mapping, kNow).run();
    }

    // The one request of a quiet round alone: what the server takes to answer it.
    void askWhetherChanged() { m_client.ctag(m_calendar); }

    // What a changed calendar is asked next, with nothing changed since the token.
    void askForChanges()
    {
        const std::optional<tockly::SyncCollectionMarks> marks = tockly::SyncStateTable(*m_tasks).collection();
        m_client.changesSince(m_calendar, QString::fromStdString(marks->syncToken));
    }

private:
    std::filesystem::path m_path;
    QUrl m_calendar;
    tockly::caldav::DavConnection m_connection;
    tockly::caldav::CalDavClient m_client;
    tockly::calendar::EventMapping m_mapping;
    std::unique_ptr<tockly::TaskTable> m_tasks;
};

tockly::test::RadicaleServer &server()
{
    static tockly::test::RadicaleServer running;
    return running;
}

void FirstSyncOf1000Reminders(benchmark::State &state)
{
    int calendar = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SyncedFolder folder(server(), "first" + std::to_string(calendar++), kReminders);
        state.ResumeTiming();
        const tockly::sync::SyncOutcome outcome = folder.sync();
        state.counters["sent"] = outcome.sent;
        state.counters["requests"] = outcome.requests;
    }
}
BENCHMARK(FirstSyncOf1000Reminders)->Unit(benchmark::kMillisecond)->Iterations(2);

void QuietRoundOver1000Reminders(benchmark::State &state)
{
    SyncedFolder folder(server(), "quiet", kReminders);
    folder.sync();
    folder.sync();  // takes the server's token after our own writes
    for (auto _ : state) {
        const tockly::sync::SyncOutcome outcome = folder.sync();
        state.counters["requests"] = outcome.requests;
        state.counters["changes"] = outcome.sent + outcome.received;
    }
    state.counters["reminders"] = folder.reminders();
}
BENCHMARK(QuietRoundOver1000Reminders)->Unit(benchmark::kMillisecond)->Iterations(kQuietRounds);

// One question to a synced calendar of 1,000 reminders, asked again and again.
void AskAlone(benchmark::State &state, const std::string &calendarName, void (SyncedFolder::*ask)())
{
    SyncedFolder folder(server(), calendarName, kReminders);
    folder.sync();
    folder.sync();
    for (auto _ : state)
        (folder.*ask)();
    state.counters["reminders"] = folder.reminders();
}

void QuietRoundsRequestAlone(benchmark::State &state)
{
    AskAlone(state, "request", &SyncedFolder::askWhetherChanged);
}
BENCHMARK(QuietRoundsRequestAlone)->Unit(benchmark::kMillisecond)->Iterations(kQuietRounds);

void SyncCollectionReportAlone(benchmark::State &state)
{
    AskAlone(state, "report", &SyncedFolder::askForChanges);
}
BENCHMARK(SyncCollectionReportAlone)->Unit(benchmark::kMillisecond)->Iterations(kQuietRounds);

void RequestTheServerBarelyWorksOn(benchmark::State &state)
{
    // OPTIONS reads no storage: its time is our client's and the connection's.
    tockly::caldav::DavConnection connection(QStringLiteral("bench"), QString());
    const QUrl root(QString::fromStdString(server().root()));
    for (auto _ : state)
        connection.send("OPTIONS", root);
}
BENCHMARK(RequestTheServerBarelyWorksOn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
