#pragma once

// The upcoming-task grid: row 0 the header, rows 1..N the active tasks, newest
// first, ten text columns each. It is the scan's only copy of the active tasks;
// the main window shows this same object through a view.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/RingMomentTable.h"
#include "store/Task.h"

namespace tockly {

class TaskTable;

enum UpcomingColumn : int {
    kTitleColumn = 0,     // "[" tasktype "]" taskname
    kDueTextColumn = 1,   // tasktime
    kRepeatColumn = 2,    // xhtype
    kMemoColumn = 3,      // taskmemo
    kTimeColumn = 4,      // tasktemptime
    kIdColumn = 5,        // id
    kKindColumn = 6,      // tasktype
    kDateKindColumn = 7,  // tasktimetype
    kDateColumn = 8,      // taskdate
    kRunModeColumn = 9,   // Exetype
    kUpcomingColumns = 10,
};

struct UpcomingRow {
    std::array<std::string, kUpcomingColumns> cells;
    // Of a task that rings on its kept calendar item: its moments, ascending.
    // Such a task comes due at these and never by its row's own rule.
    std::shared_ptr<const std::vector<RingMoment>> rings;
    const std::string &operator[](int column) const { return cells[static_cast<std::size_t>(column)]; }
};

class UpcomingGrid final {
public:
    UpcomingGrid();

    // Reloads every row from the active tasks. A failing statement throws
    // DatabaseError and leaves the grid with its header and one empty row.
    void Reload(TaskTable &table);

    // Fills the grid from active tasks given newest first, with the ring
    // moments of those that ring on their kept item (Reload's second half;
    // tests fill grids with it directly).
    void Fill(std::vector<Task> activeNewestFirst,
        const std::map<std::int64_t, std::vector<RingMoment>> &rings = {});

    // Rows including the header row; at least 2.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // A row beyond the last reads as empty in every column.
    const UpcomingRow &row(int number) const;
    const std::string &cell(int column, int number) const { return row(number)[column]; }
    // The task of row `number` (1..UpcomingCount); an empty task beyond.
    const Task &task(int number) const;
    // The task of row `number` as it rings at `moment`: a task that rings on
    // its kept item with that occurrence's own title and memo.
    Task taskAt(int number, const DateTime &moment) const;

    // The number of task rows last published by Reload, 0 when none.
    int UpcomingCount() const { return m_upcomingCount; }

    // Called after every reload, in the order added: the window's view
    // repaints itself, the hidden window plans its next wake again.
    void addReloadListener(std::function<void()> listener) { m_reloadListeners.push_back(std::move(listener)); }

    // With a clock, the due text a task that rings on its kept item shows
    // here is its next ring, like any task's (the lists show its rule in
    // words); the rule when none is left. Without one, the stored due text.
    void setClock(std::function<DateTime()> now) { m_now = std::move(now); }
    // A ring shown has passed: the next one is shown, and the listeners hear
    // of it as of a reload. Compares two moments when none has passed.
    void ShowNextRings(const DateTime &now);

private:
    bool showNextRings(const DateTime &now);

    std::vector<UpcomingRow> m_rows;
    std::vector<Task> m_tasks;  // of rows 1..N
    int m_upcomingCount{0};
    std::vector<std::function<void()>> m_reloadListeners;
    std::function<DateTime()> m_now;
    std::optional<DateTime> m_nextShownRing;  // the first of the rings shown
};

}  // namespace tockly
