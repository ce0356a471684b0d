/*
 * Holds the active tasks twice: as rows of display text, and as Task values the scan reads. Reload
 * reads the active tasks and their ring moments, then hands both to Fill. Fill rewrites rows 1..N,
 * attaches each task's ring moments and notifies the reload listeners. With a clock set,
 * showNextRings replaces a ringing task's due text with its next ring and keeps the earliest ring
 * shown. ShowNextRings therefore redoes that work only after the moment has passed.
 */
#include "store/UpcomingGrid.h"

#include <algorithm>
#include <string>

#include "store/TaskRow.h"
#include "store/TaskTable.h"

namespace tockly {

namespace {

// row() and task() return references to these for out-of-range numbers, so a caller always gets a
// valid reference.
const UpcomingRow kEmptyRow{};
const Task kEmptyTask{};

// Writes a task into a row in place: a reload reuses the rows' string buffers.
void fillRow(UpcomingRow &row, const Task &task)
{
    // Uses the task's stored texts when it has them, and otherwise texts derived by TextsOf and
    // kept in `made`.
    const StoredTexts made = task.stored ? StoredTexts{} : TextsOf(task);
    const StoredTexts &texts = task.stored ? *task.stored : made;
    // Kind "A" and title "B" give "[A]B". assign and append reuse the cell's buffer.
    row.cells[kTitleColumn].assign(1, '[').append(texts.kind).append(1, ']').append(task.title);
    row.cells[kDueTextColumn] = task.dueText;
    row.cells[kRepeatColumn] = texts.repeat;
    row.cells[kMemoColumn] = task.memo;
    row.cells[kTimeColumn] = texts.time;
    row.cells[kIdColumn] = std::to_string(task.id);
    row.cells[kKindColumn] = texts.kind;
    row.cells[kDateKindColumn] = texts.calendar;
    row.cells[kDateColumn] = texts.date;
    row.cells[kRunModeColumn] = texts.runMode;
}

}  // namespace

// The header row never changes; without tasks one empty row follows it.
UpcomingGrid::UpcomingGrid()
{
    // Row 0 is the header and row 1 the empty row shown when there are no tasks.
    m_rows.resize(2);
    m_rows[0].cells[kTitleColumn] = " 任务名称";
    m_rows[0].cells[kDueTextColumn] = " 到期时间";
}

void UpcomingGrid::Reload(TaskTable &table)
{
    std::vector<Task> active;
    std::map<std::int64_t, std::vector<RingMoment>> rings;
    try {
        active = table.ActiveTasks();
        // Both reads sit in the try, so a failure in either one clears the grid.
        rings = ReadRingMoments(table);
    } catch (const DatabaseError &) {
        // The old rows may name tasks that no longer exist: show none, not stale ones.
        Fill({});
        throw;
    }
    Fill(std::move(active), rings);
}

void UpcomingGrid::Fill(
    std::vector<Task> activeNewestFirst, const std::map<std::int64_t, std::vector<RingMoment>> &rings)
{
    const std::size_t tasks = activeNewestFirst.size();
    // Keeps at least one body row: 0 tasks give 2 rows and 3 tasks give 4. Rows beyond are
    // dropped.
    m_rows.resize(std::max<std::size_t>(tasks, 1) + 1);
    for (std::size_t number = 0; number < tasks; ++number) {
        fillRow(m_rows[number + 1], activeNewestFirst[number]);
        const auto ringing = rings.find(activeNewestFirst[number].id);
        // Each ringing task gets its own copy of its moments; a task with none gets nullptr.
        m_rows[number + 1].rings = ringing == rings.end()
            ? nullptr
            : std::make_shared<const std::vector<RingMoment>>(ringing->second);
    }
    m_tasks = std::move(activeNewestFirst);
    if (tasks == 0)
        m_rows[1] = UpcomingRow{};
    m_upcomingCount = static_cast<int>(tasks);
    m_nextShownRing.reset();
    if (m_now)
        showNextRings(m_now());
    for (const std::function<void()> &listener : m_reloadListeners)
        listener();
}

void UpcomingGrid::ShowNextRings(const DateTime &now)
{
    // Returns without work when no ring is shown, when the earliest shown ring has not yet passed,
    // or when no due text changed.
    if (!m_nextShownRing || now <= *m_nextShownRing || !showNextRings(now))
        return;
    for (const std::function<void()> &listener : m_reloadListeners)
        listener();
}

bool UpcomingGrid::showNextRings(const DateTime &now)
{
    bool changed = false;
    m_nextShownRing.reset();
    for (int number = 1; number <= m_upcomingCount; ++number) {
        UpcomingRow &row = m_rows[static_cast<std::size_t>(number)];
        if (!row.rings)
            continue;
        // Moments are ascending, so this finds the first one at or after now. With rings at 09:00
        // and 12:00 and now 10:00, it shows 12:00; once all have passed, the task's own due text
        // returns.
        const auto next = std::ranges::lower_bound(*row.rings, now, {}, &RingMoment::moment);
        std::string text = next != row.rings->end() ? FormatDateTime(next->moment) : task(number).dueText;
        // Tracks the smallest next ring over all rows, which is the moment ShowNextRings waits
        // for.
        if (next != row.rings->end() && (!m_nextShownRing || next->moment < *m_nextShownRing))
            m_nextShownRing = next->moment;
        if (text != row.cells[kDueTextColumn]) {
            row.cells[kDueTextColumn] = std::move(text);
            changed = true;
        }
    }
    return changed;
}

const UpcomingRow &UpcomingGrid::row(int number) const
{
    if (number < 0 || number >= rowCount())
        return kEmptyRow;
    return m_rows[static_cast<std::size_t>(number)];
}

const Task &UpcomingGrid::task(int number) const
{
    // Row numbers start at 1 while m_tasks starts at 0.
    if (number < 1 || number > m_upcomingCount)
        return kEmptyTask;
    return m_tasks[static_cast<std::size_t>(number - 1)];
}

Task UpcomingGrid::taskAt(int number, const DateTime &moment) const
{
    Task found = task(number);
    const UpcomingRow &ringing = row(number);
    if (!ringing.rings)
        return found;
    const auto at = std::ranges::lower_bound(*ringing.rings, moment, {}, &RingMoment::moment);
    // The title and memo are replaced only for an exact moment match that carries a title.
    if (at != ringing.rings->end() && at->moment == moment && !at->title.empty()) {
        found.title = at->title;
        found.memo = at->memo;
    }
    return found;
}

}  // namespace tockly
