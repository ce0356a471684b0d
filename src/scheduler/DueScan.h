#pragma once

// The due-task scan, the work of the main window's scan timer: at each tick it
// examines every second since the last examined one (ExaminedSeconds), and in
// each second walks the rows of the upcoming grid, tests them with IsTaskDue
// and has the due ones act through the dispatcher. A row whose texts do not
// convert is passed over in that second; every other row acts as usual.

#include <optional>
#include <string>
#include <vector>

#include "lunar/DateText.h"
#include "scheduler/ExaminedSeconds.h"
#include "scheduler/LastingFailures.h"
#include "scheduler/TaskDispatcher.h"
#include "store/UpcomingGrid.h"

namespace tockly {

class DueScan final {
public:
    DueScan(const UpcomingGrid &grid, TaskDispatcher &dispatcher);

    // One timer tick at the clock's current moment. Failures that appeared
    // are reported last, when every second of the tick has acted and the
    // scan's own state is final, so that a report that is slow to return
    // (or a tick that runs while it is shown) changes nothing of the scan.
    // Returns the seconds it passed over without examining them, because the
    // clock moved forward by more than the catch-up minute (a resume, a long
    // freeze); empty when none.
    // `utcOffset`: the seconds local time is ahead of UTC at `now` (see ExaminedSeconds).
    ExaminedSeconds::Range Tick(const DateTime &now, std::int64_t utcOffset = 0);

    // The seconds up to `moment` are looked after elsewhere (those before a
    // start are listed as missed): the first tick goes on from the second
    // after it instead of from its own.
    void StartAfter(const DateTime &moment, std::int64_t utcOffset = 0);

    // The last second examined; none before the first tick.
    std::optional<DateTime> LastExamined() const;
    // Its UTC offset.
    std::int64_t LastExaminedOffset() const { return m_seconds.LastOffset(); }

private:
    // Acts on the due rows of one second; returns the messages of the rows
    // that failed in it.
    std::vector<std::string> examineSecond(const DateTime &moment);
    void act(const UpcomingRow &row, const Task &task);

    const UpcomingGrid &m_grid;
    TaskDispatcher &m_dispatcher;
    ExaminedSeconds m_seconds;
    LastingFailures m_failures;
};

}  // namespace tockly
