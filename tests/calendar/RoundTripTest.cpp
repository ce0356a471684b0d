// Every kind and repeat, Gregorian and lunar, active and expired, exported
// from one task database and imported into an empty one gives the same tasks;
// a client that keeps only the standard properties still rings them where
// the program does.

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/CalendarFile.h"
#include "calendar/CalendarTestTasks.h"
#include "calendar/CalendarTransfer.h"
#include "calendar/ItemRings.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"
#include "support/StoredRow.h"

namespace tockly::calendar {
namespace {

const DateTime kNow{{2027, 1, 10}, {12, 0, 0}};

class Database final {
public:
    Database()
    {
        TaskTable::Create(m_file);
        m_table = TaskTable::Open(m_file);
    }
    TaskTable &table() { return *m_table; }
    // Every row without its id, oldest first.
    std::vector<TaskRecord> rows()
    {
        std::vector<TaskRecord> all = tockly::test::StoredRows(m_table->AllTasks());
        std::ranges::reverse(all);
        for (TaskRecord &row : all)
            row.id = 0;
        return all;
    }

private:
    test::TempProgramFolder m_folder;
    std::filesystem::path m_file{TaskTable::DatabaseFile(m_folder.path())};
    std::unique_ptr<TaskTable> m_table;
};

void store(TaskTable &table, const Task &task)
{
    CalendarReading reading;
    reading.tasks.push_back({task, "seed-" + task.title, "", false, false, {}});
    // Stored through the import's own insert, then read back as the table holds it.
    ImportTasks(table, reading, kNow);
}

std::vector<Task> everyTask()
{
    std::vector<Task> tasks = test::EveryKindAndRepeat();
    Task expired = test::MakeTask(TaskKind::Schedule, Repeat::Once, CalendarKind::Gregorian, {2026, 6, 1}, {9, 0, 0},
        "expired once");
    expired.active = false;
    tasks.push_back(expired);
    Task title = test::MakeTask(TaskKind::Alarm, Repeat::Daily, CalendarKind::Gregorian, {2027, 2, 1}, {6, 30, 0},
        "quotes ' \" ; , \\ 和 中文");
    title.memo = "第一行\n第二行; with, commas\\";
    tasks.push_back(title);
    return tasks;
}

// Program and shutdown tasks come back switched off: nothing read from a file
// runs a program or shuts the computer down unasked.
std::vector<TaskRecord> asRead(std::vector<TaskRecord> rows)
{
    for (TaskRecord &row : rows) {
        const std::optional<TaskKind> kind = KindFromStoredName(row.kind);
        if (kind && Describe(*kind).whenDue != DueAction::Reminder)
            row.status = "1";
    }
    return rows;
}

TEST(RoundTrip, ExportedAndImportedIntoAnEmptyFolderGivesTheSameTasks)
{
    Database from;
    for (const Task &task : everyTask())
        store(from.table(), task);
    EventWriter writer{LocalZone::Computer(), ExportOptions{kNow, 10, false}};
    const ExportResult exported = ExportTasks(from.table(), true, writer);
    ASSERT_TRUE(exported.notes.empty()) << exported.notes.front();

    Database into;
    const ComponentPtr calendar = ParseCalendar(exported.text, "exported.ics").root;
    const CalendarReading reading = TasksFromCalendar(calendar.get(), ImportOptions{kNow, false});
    EXPECT_TRUE(reading.keptItems.empty());  // our own items: the task says all they hold
    ImportTasks(into.table(), reading, kNow);

    const std::vector<TaskRecord> before = asRead(from.rows());
    const std::vector<TaskRecord> after = into.rows();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << before[i].title;

    // And once more: the same file adds nothing to either.
    EXPECT_EQ(ImportTasks(into.table(), reading, kNow).added, 0);
    EXPECT_EQ(ImportTasks(from.table(), reading, kNow).added, 0);
}

TEST(RoundTrip, WithoutThisProgramsPropertiesTheTasksStillRingWhereTheyDid)
{
    Database from;
    std::vector<Task> tasks;
    for (const Task &task : test::EveryKindAndRepeat()) {
        tasks.push_back(task);
        store(from.table(), task);
    }
    EventWriter writer{LocalZone::Computer(), ExportOptions{kNow, 10, false}};
    std::string text = ExportTasks(from.table(), true, writer).text;
    // What a client that drops unknown properties writes back.
    text = std::regex_replace(text, std::regex("X-TOCKLY-[^\r\n]*\r\n"), "");

    const ComponentPtr calendar = ParseCalendar(text, "client.ics").root;
    const CalendarReading reading = TasksFromCalendar(calendar.get(), ImportOptions{kNow, false});
    const DateTime horizon{{2027, 3, 11}, {12, 0, 0}};
    for (const Task &task : tasks) {
        std::vector<DateTime> rings;
        for (const ImportedTask &read : reading.tasks) {
            if (read.task.title != task.title)
                continue;
            EXPECT_EQ(read.task.kind, task.kind) << task.title;
            // A repeat the task table cannot hold rings on the item itself.
            if (read.ringsOnItem) {
                for (const ItemRing &ring : RingsOfKeptItem(reading.keptItems.at(read.uid), read.uid, kNow, horizon).rings)
                    rings.push_back(ring.moment);
                continue;
            }
            const std::vector<DateTime> its = test::ProgramRings(read.task, kNow, AddSeconds(horizon, -1));
            rings.insert(rings.end(), its.begin(), its.end());
        }
        std::ranges::sort(rings);
        EXPECT_EQ(rings, test::ProgramRings(task, kNow, AddSeconds(horizon, -1))) << task.title;
    }
}

}  // namespace
}  // namespace tockly::calendar
