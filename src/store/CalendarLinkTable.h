#pragma once

// Which tasks belong to which calendar items: the table TaskCalendar beside
// Task in the task database, whose columns stay as earlier versions made them.
// Each task that was exported or imported keeps the UID of its calendar item
// from then on, so that the same item read again is recognised. The table
// carries its schema version in the database's user_version.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tockly {

class TaskTable;

struct CalendarLink {
    std::int64_t taskId{0};
    std::string uid;
    // The local moment ("yyyy-mm-dd hh:nn:ss") of the alarm the task was read
    // from; empty for a task that this program wrote out first (the whole item).
    std::string moment;
    // A one-time reminder for one occurrence of a repeat the task table cannot
    // hold: reading the item again replaces these instead of adding to them.
    bool occurrence{false};
    friend bool operator==(const CalendarLink &, const CalendarLink &) = default;
};

class CalendarLinkTable final {
public:
    static constexpr int kSchemaVersion = 1;

    // Makes the table (and the trigger that forgets a deleted task's link)
    // when the database has none. Throws DatabaseError, also when the
    // database was made by a newer version that this one cannot read.
    explicit CalendarLinkTable(TaskTable &table);

    // The links of tasks that still exist.
    std::vector<CalendarLink> Links();
    std::optional<CalendarLink> LinkOf(std::int64_t taskId);
    // Adds or replaces the link of link.taskId.
    void Save(const CalendarLink &link);

private:
    TaskTable &m_table;
};

}  // namespace tockly
