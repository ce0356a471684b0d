#pragma once

// The data module: the program's one connection to the task database. The main
// window names the file and opens it at start; until then, and when opening
// failed, there is no table and every writer refuses.

#include <filesystem>
#include <memory>

#include "store/TaskTable.h"

class TaskDatabase final {
public:
    TaskDatabase() = default;
    TaskDatabase(const TaskDatabase &) = delete;
    TaskDatabase &operator=(const TaskDatabase &) = delete;

    // The connection's database file; a later Open() opens it.
    void setDatabaseFile(std::filesystem::path file) { m_databaseFile = std::move(file); }
    const std::filesystem::path &databaseFile() const { return m_databaseFile; }

    // Opens the database file. Throws tockly::DatabaseError naming the file
    // when it is missing or unreadable; there is no table then.
    void Open();

    // The open task table, or nullptr.
    tockly::TaskTable *table() const { return m_table.get(); }

private:
    std::filesystem::path m_databaseFile;
    std::unique_ptr<tockly::TaskTable> m_table;
};
