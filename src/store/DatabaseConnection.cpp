#include "store/DatabaseConnection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>

#include "store/SqliteStatement.h"
#include "store/TaskSchema.h"

namespace tockly {

namespace {

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The file must be an intact SQLite database whose table Task has every column.
void validateSchema(sqlite3 *db, const std::filesystem::path &file)
{
    SqliteStatement check(db, "PRAGMA quick_check", file);
    if (!check.step() || check.text(0) != "ok")
        throw DatabaseError(DatabaseConnection::Named(file) + " is damaged");

    SqliteStatement columns(db, "PRAGMA table_info(Task)", file);
    std::set<std::string> names;
    while (columns.step()) {
        std::string name = columns.text(1);
        std::ranges::transform(name, name.begin(), lower);
        names.insert(name);
    }
    if (names.empty())
        throw DatabaseError(DatabaseConnection::Named(file) + " has no table Task");
    for (const std::string_view required : {"id", "tasktype", "taskname", "taskmemo", "taskdate", "tasktime",
             "tasktimetype", "xhtype", "tasktemptime", "exetype", "stype"}) {
        if (!names.contains(std::string(required)))
            throw DatabaseError(DatabaseConnection::Named(file) + ": table Task has no column " + std::string(required));
    }
}

void execute(sqlite3 *db, const char *sql, const std::filesystem::path &file)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error != nullptr ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw DatabaseError(DatabaseConnection::Named(file) + ": " + reason);
    }
}

}  // namespace

std::string DatabaseConnection::Named(const std::filesystem::path &databaseFile)
{
    return "task database " + databaseFile.string();
}

std::unique_ptr<DatabaseConnection> DatabaseConnection::Open(const std::filesystem::path &databaseFile,
                                                             std::chrono::milliseconds lockWait)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(databaseFile, error))
        throw DatabaseError(Named(databaseFile) + " does not exist");
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE: the program never makes a database by opening one.
    // One thread uses a connection at a time, so it needs no mutex of its own.
    const int result = sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<DatabaseConnection> connection{new DatabaseConnection(db, databaseFile, lockWait)};
    if (result != SQLITE_OK)
        throw DatabaseError(Named(databaseFile) + " cannot be opened: " + sqlite3_errstr(result));
    sqlite3_busy_timeout(db, static_cast<int>(lockWait.count()));
    // A committed row must survive a power cut right after the commit.
    execute(db, "PRAGMA synchronous=FULL", databaseFile);
    validateSchema(db, databaseFile);
    return connection;
}

void DatabaseConnection::Create(const std::filesystem::path &databaseFile)
{
    if (std::filesystem::exists(databaseFile))
        throw DatabaseError(Named(databaseFile) + " already exists");
    // Built under a temporary name and linked into place, so that an existing
    // file is never replaced and a half-made one never carries the real name.
    std::filesystem::path temporary = databaseFile;
    temporary += ".new-" + std::to_string(::getpid());
    std::filesystem::remove(temporary);
    try {
        sqlite3 *db = nullptr;
        const int result = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const DatabaseConnection connection{db, temporary};
        if (result != SQLITE_OK)
            throw DatabaseError(Named(temporary) + " cannot be created: " + sqlite3_errstr(result));
        execute(db, "PRAGMA synchronous=FULL", temporary);
        execute(db, kTaskSchema, temporary);
    } catch (const DatabaseError &) {
        std::filesystem::remove(temporary);
        throw;
    }
    const int linked = ::link(temporary.c_str(), databaseFile.c_str());
    const int linkError = errno;
    std::filesystem::remove(temporary);
    if (linked != 0)
        throw DatabaseError(Named(databaseFile) + " cannot be created: " + std::strerror(linkError));
}

DatabaseConnection::DatabaseConnection(sqlite3 *db, std::filesystem::path file, std::chrono::milliseconds lockWait)
    : m_db{db}, m_file{std::move(file)}, m_lockWait{lockWait}
{
}

DatabaseConnection::~DatabaseConnection()
{
    m_dataVersion.reset();
    sqlite3_close_v2(m_db);
}

void DatabaseConnection::Transaction(const std::function<void()> &body)
{
    // Inside another transaction a savepoint, so that the inner work can fail
    // alone; outside, the write lock is taken at once.
    const bool outermost = sqlite3_get_autocommit(m_db) != 0;
    execute(m_db, outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT inner", m_file);
    try {
        body();
        execute(m_db, outermost ? "COMMIT" : "RELEASE inner", m_file);
    } catch (...) {
        // Undoes what was written; a rollback that fails leaves SQLite to roll back.
        sqlite3_exec(m_db, outermost ? "ROLLBACK" : "ROLLBACK TO inner; RELEASE inner", nullptr, nullptr, nullptr);
        throw;
    }
}

void DatabaseConnection::Execute(std::string_view sql)
{
    execute(m_db, std::string(sql).c_str(), m_file);
}

std::optional<std::int64_t> DatabaseConnection::DataVersion()
{
    // Asked every second: a lock held for another process's commit is not
    // waited for, the next tick asks again.
    sqlite3_busy_timeout(m_db, 0);
    std::optional<std::int64_t> version;
    try {
        if (!m_dataVersion)
            m_dataVersion = std::make_unique<SqliteStatement>(m_db, "PRAGMA data_version", m_file);
        if (m_dataVersion->step())
            version = m_dataVersion->integer(0);
        m_dataVersion->reset();
    } catch (const DatabaseError &) {
        if (m_dataVersion)
            m_dataVersion->reset();
    }
    sqlite3_busy_timeout(m_db, static_cast<int>(m_lockWait.count()));
    return version;
}

std::optional<std::uint32_t> DatabaseConnection::ChangeCounter() const
{
    // Bytes 16..27 of the header: page size, write and read versions (2 for
    // WAL), three fractions, then the change counter, big-endian.
    constexpr int kFrom = 16;
    constexpr std::size_t kWriteVersion = 18 - kFrom;
    constexpr std::size_t kCounter = 24 - kFrom;
    constexpr unsigned char kWal = 2;
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr
        || file->pMethods == nullptr)
        return std::nullopt;
    std::array<unsigned char, 12> header{};
    if (file->pMethods->xRead(file, header.data(), static_cast<int>(header.size()), kFrom) != SQLITE_OK
        || header[kWriteVersion] == kWal)
        return std::nullopt;
    std::uint32_t counter = 0;
    for (std::size_t byte = kCounter; byte < header.size(); ++byte)
        counter = counter << 8 | header[byte];
    return counter;
}

}  // namespace tockly
