#pragma once

// Calendar items that other programs wrote, kept whole by UID in a table of
// their own beside Task in the task database: the VCALENDAR text with the
// item, the components that override its occurrences (same UID,
// RECURRENCE-ID) and the VTIMEZONEs they name, as it was last read from a
// file or a server. A task made from such an item points into it by its
// CalendarLink's UID; a change made here is applied to the kept text, so that
// what is written back is the other program's item with only that change.
// The table carries a schema version; a database written by a newer version
// is refused, not changed.

#include <optional>
#include <string>
#include <vector>

#include "store/TaskTable.h"

namespace tockly {

inline constexpr int kKeptItemSchemaVersion = 1;

struct KeptItem {
    std::string uid;
    std::string text;  // a whole VCALENDAR
    friend bool operator==(const KeptItem &, const KeptItem &) = default;
};

class KeptItemTable final {
public:
    // Makes the table when the database has none yet. Throws DatabaseError.
    explicit KeptItemTable(TaskTable &tasks);

    std::optional<KeptItem> item(const std::string &uid);
    std::vector<KeptItem> items();
    // By UID, new or replacing.
    void keep(const KeptItem &item);
    void forget(const std::string &uid);

private:
    TaskTable &m_tasks;
};

}  // namespace tockly
