#pragma once

// The moments at which tasks that ring on their kept calendar item
// (KeptItemTable) come due, beside Task in the task database: which tasks
// ring so, and for each its coming moments with that occurrence's own title
// and memo. The expansion of the item fills it for a horizon
// (calendar::RefreshItemMoments); the scan, the wake plan and the lists only
// read it, so that no second's scan expands an item. A deleted task's rows go
// with it. The tables carry a schema version; newer ones are refused.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lunar/DateText.h"
#include "store/TaskTable.h"

namespace tockly {

inline constexpr int kRingMomentSchemaVersion = 1;

struct RingMoment {
    DateTime moment;  // local
    // An occurrence's own title and memo; empty when it rings with the task's.
    std::string title;
    std::string memo;
    friend bool operator==(const RingMoment &, const RingMoment &) = default;
};

class RingMomentTable final {
public:
    // Makes the tables when the database has none yet. Throws DatabaseError.
    explicit RingMomentTable(TaskTable &tasks);

    // The task rings on its kept item from now on, never on its row's rule;
    // `ruleWords` say that rule ("每周一、三、五，共5次").
    void markRinging(std::int64_t taskId, const std::string &ruleWords);
    // The tasks that ring on their kept item.
    std::vector<std::int64_t> ringingTasks();
    // A ringing task's rule in words; none for any other task.
    std::optional<std::string> ruleWords(std::int64_t taskId);
    // Writes the rule in words as the task's due text again, which the lists
    // and the popup show (a save of the task writes its own rule's text).
    void showRuleWords(std::int64_t taskId);
    // Replaces the moments of one task.
    void replace(std::int64_t taskId, const std::vector<RingMoment> &moments);
    // Every ringing task's moments from `from` on, ascending, by task;
    // a ringing task without any has an empty list.
    std::map<std::int64_t, std::vector<RingMoment>> momentsFrom(const DateTime &from);

private:
    TaskTable &m_tasks;
};

// Whether the database has the tables yet, asked without making them.
bool HasRingMomentTables(TaskTable &tasks);

// Every ringing task's moments, for the upcoming grid; none without asking
// for tables when the database has none yet (a database only read stays so).
std::map<std::int64_t, std::vector<RingMoment>> ReadRingMoments(TaskTable &tasks);

}  // namespace tockly
