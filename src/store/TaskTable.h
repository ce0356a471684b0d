#pragma once

// Every statement the program issues against the table Task of the task
// database, on a connection of its own (DatabaseConnection). Every value is
// bound as a parameter.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/DatabaseConnection.h"
#include "store/Task.h"

struct sqlite3;

namespace tockly {

class TaskTable final {
public:
    // The database file of a program folder: <data folder>/LData/QXData.mdb,
    // where the data folder is the program folder unless that is read-only
    // (DataFolder.h). Throws ConfigError when no data folder can be named.
    static std::filesystem::path DatabaseFile(const std::filesystem::path &programFolder);

    static constexpr std::chrono::milliseconds kProgramLockWait = DatabaseConnection::kProgramLockWait;
    static constexpr std::chrono::milliseconds kCommandLockWait = DatabaseConnection::kCommandLockWait;

    // The table of an existing task database (DatabaseConnection::Open).
    static std::unique_ptr<TaskTable> Open(const std::filesystem::path &databaseFile,
                                           std::chrono::milliseconds lockWait = kProgramLockWait);

    // Makes a new empty task database (DatabaseConnection::Create), used by
    // the build's staging and by `tockly init-db`.
    static void Create(const std::filesystem::path &databaseFile);

    ~TaskTable();
    TaskTable(const TaskTable &) = delete;
    TaskTable &operator=(const TaskTable &) = delete;

    // Title check before creating: any row of the kind with this title, active or expired.
    bool TitleTaken(const std::string &kindName, const std::string &title);

    // A task of one of the five kinds. What a row holds follows from what the
    // kind's memo holds: a shutdown stores no memo, only a program a run mode.
    // Insert leaves stype to the table default "0" and returns the new id.
    // Update rewrites every editable column of the task with task.id and sets
    // stype "0"; it throws DatabaseError when no row has that id.
    std::int64_t Insert(const Task &task);
    void Update(const Task &task);

    void Expire(std::int64_t id);  // stype '1'

    // A snooze: inserts the copy and, when `expiring` names the snoozed one-time task, expires
    // it, in one transaction: both or neither, so that a snoozed reminder is
    // never lost. A repeating task stays as it is (no id). Returns the copy's
    // id; throws DatabaseError, having changed nothing, when either fails.
    std::int64_t Snooze(std::optional<std::int64_t> expiring, const Task &copy);
    bool Delete(std::int64_t id);  // false when no row had the id
    std::optional<Task> ReadTask(std::int64_t id);

    // "Select * from task where stype='0' order by id desc"
    std::vector<Task> ActiveTasks();

    // Every task, active or expired, newest first (the command line's full list).
    std::vector<Task> AllTasks();

    // One kind's list (resfgriddata): status 0 active / 1 expired, kind number 0..4.
    std::vector<Task> KindList(int status, int kindNumber);

    // The connection's (DatabaseConnection.h).
    std::optional<std::int64_t> DataVersion() { return m_database->DataVersion(); }
    std::optional<std::uint32_t> ChangeCounter() const { return m_database->ChangeCounter(); }
    void Transaction(const std::function<void()> &body) { m_database->Transaction(body); }
    void Execute(std::string_view sql) { m_database->Execute(sql); }

    // For the tables beside Task in the same database (CalendarLinkTable, SyncStateTable).
    sqlite3 *connection() const { return m_database->handle(); }
    const std::filesystem::path &file() const { return m_database->file(); }

private:
    explicit TaskTable(std::unique_ptr<DatabaseConnection> database);
    std::int64_t insert(std::string_view sql, std::initializer_list<std::string_view> values);
    // Throws DatabaseError when no row has the id: a change that saved nothing is a failure.
    void update(std::string_view sql, std::initializer_list<std::string_view> values, std::int64_t id);
    std::unique_ptr<DatabaseConnection> m_database;
};

}  // namespace tockly
