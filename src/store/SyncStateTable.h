#pragma once

// What the calendar sync remembers, in tables of its own beside Task in the
// task database (Task's columns stay as they are): the calendar collection
// with its sync token and ctag, and per calendar item its href, UID, ETag, the
// task it became and the task as last synced. The tables carry a schema
// version; a database written by a newer version is refused, not changed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/TaskTable.h"

namespace tockly {

// 2: items may be in today's iCalendar form; those of 1 are fetched again once.
inline constexpr int kSyncSchemaVersion = 2;

struct SyncCollectionMarks {
    std::string url;
    std::string syncToken;
    std::string ctag;
    friend bool operator==(const SyncCollectionMarks &, const SyncCollectionMarks &) = default;
};

struct SyncItem {
    std::string href;          // path on the server
    std::string uid;
    std::int64_t taskId{0};    // 0: an item that holds no reminder
    std::string etag;          // empty: written, but not known to have reached the server
    std::string synced;        // the task as last synced (SyncedCopy)
    friend bool operator==(const SyncItem &, const SyncItem &) = default;
};

class SyncStateTable final {
public:
    // Makes the tables when the database has none yet. Throws DatabaseError.
    explicit SyncStateTable(TaskTable &tasks);

    std::optional<SyncCollectionMarks> collection();
    // The items stay under another collection's address: the round
    // recognises them there by their UIDs.
    void setCollection(const SyncCollectionMarks &marks);

    std::vector<SyncItem> items();
    std::optional<SyncItem> itemByHref(const std::string &href);
    void save(const SyncItem &item);  // by href, new or replacing
    void forget(const std::string &href);

    TaskTable &tasks() { return m_tasks; }

private:
    void fetchEveryItemAgain();

    TaskTable &m_tasks;
};

// The task's columns but its id, as one text: what the sync compares to see a local change.
std::string SyncedCopy(const Task &task);

}  // namespace tockly
