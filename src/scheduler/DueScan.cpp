#include "scheduler/DueScan.h"

#include <array>
#include <string_view>
#include <vector>

#include "scheduler/DueMoment.h"
#include "store/IntegerText.h"
#include "scheduler/Recurrence.h"
#include "scheduler/TaskActions.h"

namespace tockly {

namespace {

enum class Action { Reminder, Shutdown, Program };

struct KindAction {
    std::string_view tasktype;
    Action action;
};

constexpr std::array<KindAction, 5> kKindActions{{
    {"闹钟", Action::Reminder},
    {"日程", Action::Reminder},
    {"关机", Action::Shutdown},
    {"计时", Action::Reminder},
    {"程序", Action::Program},
}};

}  // namespace

DueScan::DueScan(const UpcomingGrid &grid, TaskDispatcher &dispatcher) : m_grid{grid}, m_dispatcher{dispatcher}
{
}

ExaminedSeconds::Range DueScan::Tick(const DateTime &now)
{
    const std::optional<std::int64_t> before = m_seconds.Last();
    const ExaminedSeconds::Range seconds = m_seconds.Advance(now);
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

void DueScan::StartAfter(const DateTime &moment)
{
    m_seconds.MarkExamined(SecondsFromDateTime(moment));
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
    std::vector<UpcomingRow> due;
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
            due.push_back(row);
        } catch (const ConversionError &error) {
            // Only this row is passed over: one bad row must not silence the others.
            failures.emplace_back(error.what());
        }
    }
    for (const UpcomingRow &row : due)
        act(row);
    return failures;
}

void DueScan::act(const UpcomingRow &row)
{
    for (const KindAction &kind : kKindActions) {
        if (kind.tasktype != row[kKindColumn])
            continue;
        switch (kind.action) {
        case Action::Reminder:
        case Action::Shutdown:
            m_dispatcher.showhint(row[kTitleColumn], row[kDateKindColumn], row[kDueTextColumn], row[kMemoColumn],
                row[kIdColumn], row[kRepeatColumn], kind.action == Action::Shutdown);
            break;
        case Action::Program:
            if (!OpensProgram(row))
                break;
            m_dispatcher.LaunchTaskProgram(row[kMemoColumn], row[kRunModeColumn]);
            // A one-time program has no popup to confirm it: it expires once started.
            if (ReadInteger<int>(row[kRepeatColumn]) == 1)
                m_dispatcher.ExpireTask(row[kIdColumn]);
            break;
        }
        return;
    }
}

}  // namespace tockly
