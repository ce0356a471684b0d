#pragma once

// The task database LData/QXData.mdb (SQLite) and every statement the program
// issues against its table Task. Every value is bound as a parameter.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/Task.h"
#include "store/TaskRecord.h"

struct sqlite3;

namespace tockly {

class SqliteStatement;

// A statement or the database itself failed; the message names the file or statement.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TaskTable final {
public:
    // The database file of a program folder: <data folder>/LData/QXData.mdb,
    // where the data folder is the program folder unless that is read-only
    // (DataFolder.h). Throws ConfigError when no data folder can be named.
    static std::filesystem::path DatabaseFile(const std::filesystem::path &programFolder);

    // How long a statement waits for another process's lock (the program's,
    // `tockly`'s, a sync's) before it fails. Writers hold the lock for one
    // short transaction, so a wait this long means something is stuck. The
    // program's single thread waits less than a command, which has no window
    // to keep alive.
    static constexpr std::chrono::milliseconds kProgramLockWait{2000};
    static constexpr std::chrono::milliseconds kCommandLockWait{10000};

    // Opens an existing task database. Never creates one: a missing, unreadable,
    // corrupt file or one without the table Task throws DatabaseError.
    static std::unique_ptr<TaskTable> Open(const std::filesystem::path &databaseFile,
                                           std::chrono::milliseconds lockWait = kProgramLockWait);

    // Makes a new empty task database (used by the build's staging and by
    // `tockly init-db`). Throws DatabaseError when the file already exists.
    static void Create(const std::filesystem::path &databaseFile);

    ~TaskTable();
    TaskTable(const TaskTable &) = delete;
    TaskTable &operator=(const TaskTable &) = delete;

    // Title check before creating: any row of the kind with this title, active or expired.
    bool TitleTaken(const std::string &kindName, const std::string &title);

    // A task of one of the five kinds, through its kind's statement (as below).
    // Insert returns the new id; Update changes the task with task.id.
    std::int64_t Insert(const Task &task);
    void Update(const Task &task);

    // The statements by row. Inserts leave stype to the table default "0" and
    // return the new id.
    std::int64_t InsertReminder(const TaskRecord &task);  // kinds with a memo
    std::int64_t InsertProgram(const TaskRecord &task);   // programs: path and run mode
    std::int64_t InsertShutdown(const TaskRecord &task);  // shutdowns: no memo

    // Changes rewrite every editable column and set stype "0".
    void UpdateReminder(const TaskRecord &task);
    void UpdateProgram(const TaskRecord &task);
    void UpdateShutdown(const TaskRecord &task);

    void Expire(std::int64_t id);  // stype '1'

    // A snooze: inserts the copy and, when `expiring` names the snoozed one-time task, expires
    // it, in one transaction: both or neither, so that a snoozed reminder is
    // never lost. A repeating task stays as it is (no id). Returns the copy's
    // id; throws DatabaseError, having changed nothing, when either fails.
    std::int64_t Snooze(std::optional<std::int64_t> expiring, const Task &copy);
    bool Delete(std::int64_t id);  // false when no row had the id
    std::optional<TaskRecord> ReadTask(std::int64_t id);

    // "Select * from task where stype='0' order by id desc"
    std::vector<TaskRecord> ActiveTasks();

    // Every task, active or expired, newest first (the command line's full list).
    std::vector<TaskRecord> AllTasks();

    // One kind's list (resfgriddata): status 0 active / 1 expired, kind number 0..4.
    std::vector<TaskRecord> KindList(int status, int kindNumber);

    // A number that changes when another connection (another process) has
    // committed a change since it was last read; this connection's own
    // writes leave it as it is. Never waits: nullopt while another process
    // holds the database for a commit (ask again later) or when it cannot be
    // read. Cheap enough for every tick: one kept statement, one shared lock.
    std::optional<std::int64_t> DataVersion();

    // SQLite's file change counter from the database header: every commit
    // of any connection, this one's included, changes it. One read of the
    // open file, no lock, so it may show a commit still under way: a sign to
    // ask DataVersion(), not an answer. Nullopt in WAL mode, where SQLite does
    // not keep it, and when the header cannot be read.
    std::optional<std::uint32_t> ChangeCounter() const;

    // Runs `body` as one transaction: everything it writes, or (when it
    // throws) nothing; the exception is passed on. Within another Transaction
    // it undoes only its own part.
    void Transaction(const std::function<void()> &body);
    // Statements without parameters or results, such as a schema.
    void Execute(std::string_view sql);

    // For the tables beside Task in the same database (CalendarLinkTable, SyncStateTable).
    sqlite3 *connection() const { return m_db; }
    const std::filesystem::path &file() const { return m_file; }

private:
    explicit TaskTable(sqlite3 *db, std::filesystem::path file, std::chrono::milliseconds lockWait = {});
    std::int64_t insert(std::string_view sql, std::initializer_list<std::string_view> values);
    // Throws DatabaseError when no row has the id: a change that saved nothing is a failure.
    void update(std::string_view sql, std::initializer_list<std::string_view> values, std::int64_t id);
    sqlite3 *m_db{nullptr};
    std::filesystem::path m_file;
    std::chrono::milliseconds m_lockWait;
    std::unique_ptr<SqliteStatement> m_dataVersion;  // prepared at the first read
};

}  // namespace tockly
