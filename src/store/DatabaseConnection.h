#pragma once

// The connection to a task database file (LData/QXData.mdb, SQLite): opening
// an existing one with its schema checked, making a new one, transactions,
// how long a statement waits for another process's lock, and the numbers
// that tell another process's commits. The tables (TaskTable and the side
// tables) issue their statements on it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

namespace tockly {

class SqliteStatement;

// A statement or the database itself failed; the message names the file or statement.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DatabaseConnection final {
public:
    // How long a statement waits for another process's lock (the program's,
    // `tockly`'s, a sync's) before it fails. Writers hold the lock for one
    // short transaction, so a wait this long means something is stuck. The
    // program's single thread waits less than a command, which has no window
    // to keep alive.
    static constexpr std::chrono::milliseconds kProgramLockWait{2000};
    static constexpr std::chrono::milliseconds kCommandLockWait{10000};

    // Opens an existing task database. Never creates one: a missing, unreadable,
    // corrupt file or one without the table Task throws DatabaseError.
    static std::unique_ptr<DatabaseConnection> Open(const std::filesystem::path &databaseFile,
                                                    std::chrono::milliseconds lockWait = kProgramLockWait);

    // Makes a new empty task database with the shipped schema. Throws
    // DatabaseError when the file already exists.
    static void Create(const std::filesystem::path &databaseFile);

    // "task database <file>", as error messages name it.
    static std::string Named(const std::filesystem::path &databaseFile);

    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // Runs `body` as one transaction: everything it writes, or (when it
    // throws) nothing; the exception is passed on. Within another Transaction
    // it undoes only its own part.
    void Transaction(const std::function<void()> &body);
    // Statements without parameters or results, such as a schema.
    void Execute(std::string_view sql);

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

    sqlite3 *handle() const { return m_db; }
    const std::filesystem::path &file() const { return m_file; }

private:
    DatabaseConnection(sqlite3 *db, std::filesystem::path file, std::chrono::milliseconds lockWait = {});
    sqlite3 *m_db{nullptr};
    std::filesystem::path m_file;
    std::chrono::milliseconds m_lockWait;
    std::unique_ptr<SqliteStatement> m_dataVersion;  // prepared at the first read
};

}  // namespace tockly
