/*
 * Creates a schema's side tables in one task-table transaction and checks their version row. A
 * missing row gets the schema's version, a higher one throws DatabaseError, and a lower one is
 * left for the caller to upgrade.
 */
#include "store/SideTables.h"

#include <cstdint>
#include <string>

#include <sqlite3.h>

#include "store/SqliteStatement.h"

namespace tockly {

void MakeSideTables(TaskTable &tasks, const SideTablesSchema &schema)
{
    sqlite3 *db = tasks.connection();
    const std::filesystem::path &file = tasks.file();
    const std::string what{schema.what};
    const std::string versionTable{schema.versionTable};
    tasks.Transaction([&] {
        char *message = nullptr;
        // sqlite3_exec runs the whole multi-statement script. The std::string copy adds the
        // terminating NUL that a string_view need not have.
        if (sqlite3_exec(db, std::string{schema.create}.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string reason = message ? message : "unknown";
            // Freed before the throw, because the reason was already copied into a string.
            sqlite3_free(message);
            throw DatabaseError("task database " + file.string() + ": cannot make the " + what + " tables: " + reason);
        }
        SqliteStatement read(db, "SELECT version FROM " + versionTable, file);
        if (!read.step()) {
            SqliteStatement write(db, "INSERT INTO " + versionTable + " (version) VALUES (?)", file);
            write.bind(1, std::int64_t{schema.version});
            write.step();
        } else if (read.integer(0) > schema.version) {
            throw DatabaseError("task database " + file.string() + ": its " + what + " tables are of version "
                + std::to_string(read.integer(0)) + ", newer than this program's " + std::to_string(schema.version));
        }
    });
}

}  // namespace tockly
