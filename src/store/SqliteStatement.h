#pragma once

// One prepared statement on a task database; every failure throws DatabaseError
// naming the database file, the statement and SQLite's reason.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tockly {

class SqliteStatement final {
public:
    SqliteStatement(sqlite3 *db, std::string_view sql, const std::filesystem::path &file);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Parameters count from 1. Texts are copied: any byte sequence is stored as given.
    void bind(int index, std::string_view text);
    void bind(int index, std::int64_t value);

    // Runs to the next row: true when one is ready, false when the statement is done.
    bool step();
    // Back to before the first step, so that a kept statement runs again; bindings stay.
    void reset();

    int columnCount() const;
    std::string columnName(int column) const;
    std::string text(int column) const;  // NULL reads as the empty text
    std::int64_t integer(int column) const;

    // Rows that the last insert, update or delete changed.
    int changes() const;

    [[noreturn]] void fail(std::string_view what) const;

private:
    sqlite3 *m_db{nullptr};
    sqlite3_stmt *m_stmt{nullptr};
    std::string m_sql;
    std::filesystem::path m_file;
};

}  // namespace tockly
