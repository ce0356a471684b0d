/*
 * Builds tasks for the calendar tests and finds when the program would ring them. MakeTask fills a
 * Task and derives its dueText through the same record conversion the store uses.
 * EveryKindAndRepeat crosses each kind in kTaskKinds with each of repeat codes 1 to 6 that the
 * kind allows, and with six dates. ProgramRings puts one task into an UpcomingGrid and runs the
 * occurrence scan on its row.
 */
#include "calendar/CalendarTestTasks.h"

#include "scheduler/TaskOccurrences.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/UpcomingGrid.h"

namespace tockly::test {

Task MakeTask(TaskKind kind, Repeat repeat, CalendarKind calendar, Date date, TimeOfDay time, std::string title)
{
    Task task;
    task.kind = kind;
    task.title = std::move(title);
    task.date = date;
    task.time = time;
    task.calendar = calendar;
    task.repeat = repeat;
    // Set last, because RecordFromTask reads the date, time and repeat set just above; the due
    // text then matches what a stored row would hold.
    task.dueText = RecordFromTask(task).dueText;
    return task;
}

std::vector<Task> EveryKindAndRepeat()
{
    struct Day {
        const char *name;
        Date date;
        CalendarKind calendar;
    };
    // The tests export at 2027-01-10 12:00:00.
    const Day days[] = {
        {"past Gregorian", {2026, 3, 18}, CalendarKind::Gregorian},
        {"future Gregorian 31st", {2027, 5, 31}, CalendarKind::Gregorian},
        {"29 February", {2024, 2, 29}, CalendarKind::Gregorian},
        {"lunar 30th", {2027, 1, 30}, CalendarKind::Lunar},
        {"lunar 5th month 15th (leap 5th month in 2028)", {2028, 5, 15}, CalendarKind::Lunar},
        {"lunar new year 2027, where ICU differs", {2027, 1, 1}, CalendarKind::Lunar},
    };
    // n rises once per task, so successive tasks take 08:05:09, 23:59:59, 00:00:00, then again
    // 08:05:09.
    const TimeOfDay times[] = {{8, 5, 9}, {23, 59, 59}, {0, 0, 0}};
    std::vector<Task> tasks;
    int n = 0;
    for (const KindDescriptor &kind : kTaskKinds) {
        // Codes 1 to 6 are cast to Repeat; those the kind does not allow produce no tasks.
        for (int code = 1; code <= 6; ++code) {
            const Repeat repeat = static_cast<Repeat>(code);
            if (!AllowsRepeat(kind.kind, repeat))
                continue;
            for (const Day &day : days) {
                // n is incremented here, before the run mode below reads it. The first task takes
                // times[0], then n is 1, so a program task there would get run mode 1 + 1 % 3 = 2.
                const TimeOfDay time = times[n++ % 3];
                Task task = MakeTask(kind.kind, repeat, day.calendar, day.date, time,
                    std::string(kind.storedName) + " " + std::to_string(code) + " " + day.name);
                // Program kinds get an executable path as memo; other kinds get a two-line memo,
                // which is cleared again for kinds that take no memo.
                task.memo = kind.memo == MemoUse::ProgramPath ? "/usr/bin/xmessage" : "memo\nline two";
                if (kind.memo == MemoUse::None)
                    task.memo.clear();
                if (kind.memo == MemoUse::ProgramPath)
                    task.runMode = static_cast<RunMode>(1 + n % 3);
                tasks.push_back(std::move(task));
            }
        }
    }
    return tasks;
}

std::vector<DateTime> ProgramRings(const Task &task, const DateTime &from, const DateTime &to)
{
    UpcomingGrid grid;
    grid.Fill({task});
    // The grid holds only this task, which the scan reads as row 1; only the moments between from
    // and to are returned.
    return FindTaskOccurrences(grid.row(1), from, to).moments;
}

}  // namespace tockly::test
