#include "scheduler/DueScan.h"

#include <utility>
#include <vector>

#include "scheduler/DueMoment.h"
#include "store/IntegerText.h"
#include "store/TaskKinds.h"
#include "scheduler/Recurrence.h"
#include "scheduler/TaskActions.h"

namespace tockly {

DueScan::DueScan(const UpcomingGrid &grid, TaskDispatcher &dispatcher) : m_grid{grid}, m_dispatcher{dispatcher}
{
}

ExaminedSeconds::Range DueScan::Tick(const DateTime &now, std::int64_t utcOffset)
{
    const std::optional<std::int64_t> before = m_seconds.Last();
    const ExaminedSeconds::Range seconds = m_seconds.Advance(now, utcOffset);
    std::vector<std::string> appeared;
    for (std::int64_t second = seconds.first; second <= seconds.last; ++second) {
        for (std::string &failure : m_failures.Round(examineSecond(DateTimeFromSeconds(second))))
            appeared.push_back(std::move(failure));
    }
    for (const std::string &failure : appeared)
        m_dispatcher.ReportScanError(failure);
    // After a clock set back the range starts before `before`: nothing skipped.
    if (!before || seconds.empty())
        return {1, 0};
    return {*before + 1, seconds.first - 1};
}

void DueScan::StartAfter(const DateTime &moment, std::int64_t utcOffset)
{
    m_seconds.MarkExamined(SecondsFromDateTime(moment), utcOffset);
}

std::optional<DateTime> DueScan::LastExamined() const
{
    const std::optional<std::int64_t> last = m_seconds.Last();
    if (!last)
        return std::nullopt;
    return DateTimeFromSeconds(*last);
}

// All rows of the second are tested before any acts. An expiry reloads the
// grid; testing first means the row that moves up into the expired row's
// number is not passed over, and no row is tested twice in one second.
std::vector<std::string> DueScan::examineSecond(const DateTime &moment)
{
    DueMoment dueMoment{moment};
    std::vector<std::pair<UpcomingRow, Task>> due;
    std::vector<std::string> failures;
    const int count = m_grid.UpcomingCount();
    for (int number = 1; number <= count; ++number) {
        const UpcomingRow &row = m_grid.row(number);
        try {
            if (!IsTaskDue(row, dueMoment))
                continue;
            // A show mode that is no number fails here, before anything starts.
            if (OpensProgram(row))
                ShowCommand(row[kRunModeColumn]);
            due.emplace_back(row, m_grid.taskAt(number, moment));
        } catch (const ConversionError &error) {
            // Only this row is passed over: one bad row must not silence the others.
            failures.emplace_back(error.what());
        }
    }
    for (const auto &[row, task] : due)
        act(row, task);
    return failures;
}

void DueScan::act(const UpcomingRow &row, const Task &task)
{
    if (!task.kind)
        return;
    switch (Describe(*task.kind).whenDue) {
    case DueAction::Reminder:
        m_dispatcher.showReminder(task);
        break;
    case DueAction::Shutdown:
        m_dispatcher.warnShutdown(task);
        break;
    case DueAction::Program:
        if (!OpensProgram(row))
            break;
        m_dispatcher.LaunchTaskProgram(row[kMemoColumn], RunModeOf(task));
        // A one-time program has no popup to confirm it: it expires once started.
        if (task.repeat == Repeat::Once)
            m_dispatcher.ExpireTask(task.id);
        break;
    }
}

}  // namespace tockly
