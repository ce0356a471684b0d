/*
 * Wraps one prepared SQLite statement. The constructor prepares it, bind fills parameters, step
 * advances through rows, the column readers read the current row, and the destructor finalizes it.
 * Every failure goes through fail, which throws DatabaseError with the file, the SQL and the
 * connection's last SQLite error message.
 */
#include "store/SqliteStatement.h"

#include <sqlite3.h>

#include "store/DatabaseConnection.h"

namespace tockly {

SqliteStatement::SqliteStatement(sqlite3 *db, std::string_view sql, const std::filesystem::path &file)
    : m_db{db}, m_sql{sql}, m_file{file}
{
    if (sqlite3_prepare_v2(m_db, m_sql.data(), static_cast<int>(m_sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail("cannot prepare");
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after this call.
    if (sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        fail("cannot bind parameter " + std::to_string(index) + " of");
}

void SqliteStatement::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        fail("cannot bind parameter " + std::to_string(index) + " of");
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(m_stmt);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // Any other result code, such as SQLITE_BUSY, throws here; fail never returns.
    fail("cannot run");
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

std::string SqliteStatement::columnName(int column) const
{
    const char *name = sqlite3_column_name(m_stmt, column);
    return name == nullptr ? std::string{} : std::string{name};
}

std::string SqliteStatement::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    if (bytes == nullptr)
        return {};
    // The length comes from sqlite3_column_bytes, read after the text, so a value with embedded
    // NUL bytes is returned whole.
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)));
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

int SqliteStatement::changes() const
{
    return sqlite3_changes(m_db);
}

void SqliteStatement::fail(std::string_view what) const
{
    throw DatabaseError(m_file.string() + ": " + std::string(what) + " \"" + m_sql + "\": " + sqlite3_errmsg(m_db));
}

}  // namespace tockly
