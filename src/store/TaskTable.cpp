#include "store/TaskTable.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string_view>

#include "config/DataFolder.h"
#include "store/SqliteStatement.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskSchema.h"

namespace tockly {

namespace {

// The statements, one per role. Every value is a bound parameter.
constexpr std::string_view kTitleCheck = "Select * from Task where (taskname=?) and (tasktype=?)";
constexpr std::string_view kInsertReminder = "Insert Into Task "
                                             "(tasktype,taskname,taskmemo,taskdate,tasktime,tasktimetype,xhtype,"
                                             "tasktemptime) "
                                             "values (?,?,?,?,?,?,?,?)";
constexpr std::string_view kInsertProgram = "Insert Into Task "
                                            "(tasktype,taskname,taskmemo,tasktime,tasktimetype,xhtype,Exetype,taskdate,"
                                            "tasktemptime) "
                                            "values (?,?,?,?,?,?,?,?,?)";
constexpr std::string_view kInsertShutdown = "Insert Into Task "
                                             "(tasktype,taskname,taskdate,tasktime,tasktimetype,xhtype,tasktemptime) "
                                             "values (?,?,?,?,?,?,?)";
constexpr std::string_view kUpdateReminder = "Update Task set "
                                             "taskname=?,taskmemo=?,xhtype=?,tasktimetype=?,taskdate=?,tasktemptime=?,"
                                             "tasktime=?,"
                                             "stype='0' where id=?";
constexpr std::string_view kUpdateProgram = "Update Task set "
                                            "taskname=?,taskmemo=?,xhtype=?,tasktimetype=?,taskdate=?,tasktemptime=?,"
                                            "tasktime=?,"
                                            "stype='0',Exetype=? where id=?";
constexpr std::string_view kUpdateShutdown = "Update Task set "
                                             "taskname=?,xhtype=?,tasktimetype=?,taskdate=?,tasktemptime=?,tasktime=?,"
                                             "stype='0' where id=?";
constexpr std::string_view kExpire = "Update Task set stype='1' where id=?";
constexpr std::string_view kDelete = "Delete from Task where id=?";
constexpr std::string_view kReadTask = "select * from task where id=?";
constexpr std::string_view kActiveTasks = "Select * from task where stype='0' order by id desc";
constexpr std::string_view kAllTasks = "Select * from task order by id desc";
// Three blanks before "and", as the kind lists have always issued it.
constexpr std::string_view kKindList = "Select * from task where (stype=?)   and (tasktype=?) order by id desc";

struct TextColumn {
    std::string_view name;
    std::string TaskRecord::*member;
};

constexpr std::array<TextColumn, 10> kTextColumns{{
    {"tasktype", &TaskRecord::kind},
    {"taskname", &TaskRecord::title},
    {"taskmemo", &TaskRecord::memo},
    {"taskdate", &TaskRecord::date},
    {"tasktime", &TaskRecord::dueText},
    {"tasktimetype", &TaskRecord::calendar},
    {"xhtype", &TaskRecord::repeat},
    {"tasktemptime", &TaskRecord::time},
    {"Exetype", &TaskRecord::runMode},
    {"stype", &TaskRecord::status},
}};

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool sameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

// Reads every row of a select, matching the result's columns by name.
std::vector<TaskRecord> readRecords(SqliteStatement &select)
{
    std::vector<std::string TaskRecord::*> members(static_cast<std::size_t>(select.columnCount()), nullptr);
    int idColumn = -1;
    for (int column = 0; column < select.columnCount(); ++column) {
        const std::string name = select.columnName(column);
        if (sameName(name, "id"))
            idColumn = column;
        for (const TextColumn &field : kTextColumns) {
            if (sameName(name, field.name))
                members[static_cast<std::size_t>(column)] = field.member;
        }
    }
    std::vector<TaskRecord> records;
    while (select.step()) {
        TaskRecord &record = records.emplace_back();
        record.id = idColumn < 0 ? 0 : select.integer(idColumn);
        for (std::size_t column = 0; column < members.size(); ++column) {
            if (members[column] != nullptr)
                record.*members[column] = select.text(static_cast<int>(column));
        }
    }
    return records;
}

void bindTexts(SqliteStatement &statement, std::initializer_list<std::string_view> values)
{
    int index = 1;
    for (const std::string_view value : values)
        statement.bind(index++, value);
}

std::string named(const std::filesystem::path &file)
{
    return "task database " + file.string();
}

// The file must be an intact SQLite database whose table Task has every column.
void validateSchema(sqlite3 *db, const std::filesystem::path &file)
{
    SqliteStatement check(db, "PRAGMA quick_check", file);
    if (!check.step() || check.text(0) != "ok")
        throw DatabaseError(named(file) + " is damaged");

    SqliteStatement columns(db, "PRAGMA table_info(Task)", file);
    std::set<std::string> names;
    while (columns.step()) {
        std::string name = columns.text(1);
        std::ranges::transform(name, name.begin(), lower);
        names.insert(name);
    }
    if (names.empty())
        throw DatabaseError(named(file) + " has no table Task");
    for (const std::string_view required : {"id", "tasktype", "taskname", "taskmemo", "taskdate", "tasktime",
             "tasktimetype", "xhtype", "tasktemptime", "exetype", "stype"}) {
        if (!names.contains(std::string(required)))
            throw DatabaseError(named(file) + ": table Task has no column " + std::string(required));
    }
}

void execute(sqlite3 *db, const char *sql, const std::filesystem::path &file)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error != nullptr ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw DatabaseError(named(file) + ": " + reason);
    }
}

}  // namespace

std::filesystem::path TaskTable::DatabaseFile(const std::filesystem::path &programFolder)
{
    return DataFolder(programFolder) / "LData" / "QXData.mdb";
}

std::unique_ptr<TaskTable> TaskTable::Open(const std::filesystem::path &databaseFile,
                                           std::chrono::milliseconds lockWait)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(databaseFile, error))
        throw DatabaseError(named(databaseFile) + " does not exist");
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE: the program never makes a database by opening one.
    // One thread uses a table at a time, so the connection needs no mutex of its own.
    const int result = sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<TaskTable> table{new TaskTable(db, databaseFile, lockWait)};
    if (result != SQLITE_OK)
        throw DatabaseError(named(databaseFile) + " cannot be opened: " + sqlite3_errstr(result));
    sqlite3_busy_timeout(db, static_cast<int>(lockWait.count()));
    // A committed row must survive a power cut right after the commit.
    execute(db, "PRAGMA synchronous=FULL", databaseFile);
    validateSchema(db, databaseFile);
    return table;
}

void TaskTable::Create(const std::filesystem::path &databaseFile)
{
    if (std::filesystem::exists(databaseFile))
        throw DatabaseError(named(databaseFile) + " already exists");
    // Built under a temporary name and linked into place, so that an existing
    // file is never replaced and a half-made one never carries the real name.
    std::filesystem::path temporary = databaseFile;
    temporary += ".new-" + std::to_string(::getpid());
    std::filesystem::remove(temporary);
    try {
        sqlite3 *db = nullptr;
        const int result = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const TaskTable table{db, temporary};
        if (result != SQLITE_OK)
            throw DatabaseError(named(temporary) + " cannot be created: " + sqlite3_errstr(result));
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
        throw DatabaseError(named(databaseFile) + " cannot be created: " + std::strerror(linkError));
}

TaskTable::TaskTable(sqlite3 *db, std::filesystem::path file, std::chrono::milliseconds lockWait)
    : m_db{db}, m_file{std::move(file)}, m_lockWait{lockWait}
{
}

TaskTable::~TaskTable()
{
    m_dataVersion.reset();
    sqlite3_close_v2(m_db);
}

bool TaskTable::TitleTaken(const std::string &kindName, const std::string &title)
{
    SqliteStatement select(m_db, kTitleCheck, m_file);
    bindTexts(select, {title, kindName});
    return select.step();
}

std::int64_t TaskTable::insert(std::string_view sql, std::initializer_list<std::string_view> values)
{
    SqliteStatement statement(m_db, sql, m_file);
    bindTexts(statement, values);
    statement.step();
    return sqlite3_last_insert_rowid(m_db);
}

std::int64_t TaskTable::InsertReminder(const TaskRecord &task)
{
    return insert(kInsertReminder,
        {task.kind, task.title, task.memo, task.date, task.dueText, task.calendar, task.repeat,
            task.time});
}

std::int64_t TaskTable::InsertProgram(const TaskRecord &task)
{
    return insert(kInsertProgram,
        {Describe(TaskKind::Program).storedName, task.title, task.memo, task.dueText, task.calendar, task.repeat, task.runMode,
            task.date, task.time});
}

std::int64_t TaskTable::InsertShutdown(const TaskRecord &task)
{
    return insert(kInsertShutdown,
        {Describe(TaskKind::Shutdown).storedName, task.title, task.date, task.dueText, task.calendar, task.repeat, task.time});
}

namespace {

// The statements of a kind follow from what its memo holds.
struct KindStatements {
    MemoUse memo;
    std::int64_t (TaskTable::*insert)(const TaskRecord &);
    void (TaskTable::*update)(const TaskRecord &);
};

constexpr std::array<KindStatements, 3> kKindStatements{{
    {MemoUse::Memo, &TaskTable::InsertReminder, &TaskTable::UpdateReminder},
    {MemoUse::ProgramPath, &TaskTable::InsertProgram, &TaskTable::UpdateProgram},
    {MemoUse::None, &TaskTable::InsertShutdown, &TaskTable::UpdateShutdown},
}};

const KindStatements &statementsOf(const Task &task)
{
    if (!task.kind)
        throw DatabaseError("a task without one of the five kinds cannot be saved");
    return *std::ranges::find(kKindStatements, Describe(*task.kind).memo, &KindStatements::memo);
}

}  // namespace

std::int64_t TaskTable::Insert(const Task &task)
{
    return (this->*statementsOf(task).insert)(RecordFromTask(task));
}

void TaskTable::Update(const Task &task)
{
    (this->*statementsOf(task).update)(RecordFromTask(task));
}

void TaskTable::update(std::string_view sql, std::initializer_list<std::string_view> values, std::int64_t id)
{
    SqliteStatement statement(m_db, sql, m_file);
    bindTexts(statement, values);
    statement.bind(static_cast<int>(values.size()) + 1, id);
    statement.step();
    // A change that reaches no row saved nothing; the editor must not report success.
    if (statement.changes() == 0)
        throw DatabaseError(named(m_file) + ": no task with id " + std::to_string(id));
}

void TaskTable::UpdateReminder(const TaskRecord &task)
{
    update(kUpdateReminder,
        {task.title, task.memo, task.repeat, task.calendar, task.date, task.time, task.dueText},
        task.id);
}

void TaskTable::UpdateProgram(const TaskRecord &task)
{
    update(kUpdateProgram,
        {task.title, task.memo, task.repeat, task.calendar, task.date, task.time, task.dueText,
            task.runMode},
        task.id);
}

void TaskTable::UpdateShutdown(const TaskRecord &task)
{
    update(kUpdateShutdown,
        {task.title, task.repeat, task.calendar, task.date, task.time, task.dueText}, task.id);
}

void TaskTable::Expire(std::int64_t id)
{
    SqliteStatement statement(m_db, kExpire, m_file);
    statement.bind(1, id);
    statement.step();
}

std::int64_t TaskTable::Snooze(std::optional<std::int64_t> expiring, const Task &copy)
{
    std::int64_t id = 0;
    Transaction([&] {
        if (expiring)
            Expire(*expiring);
        id = Insert(copy);
    });
    return id;
}

void TaskTable::Transaction(const std::function<void()> &body)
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

void TaskTable::Execute(std::string_view sql)
{
    execute(m_db, std::string(sql).c_str(), m_file);
}

bool TaskTable::Delete(std::int64_t id)
{
    SqliteStatement statement(m_db, kDelete, m_file);
    statement.bind(1, id);
    statement.step();
    return statement.changes() > 0;
}

std::optional<TaskRecord> TaskTable::ReadTask(std::int64_t id)
{
    SqliteStatement select(m_db, kReadTask, m_file);
    select.bind(1, id);
    std::vector<TaskRecord> records = readRecords(select);
    if (records.empty())
        return std::nullopt;
    return std::move(records.front());
}

std::vector<TaskRecord> TaskTable::ActiveTasks()
{
    SqliteStatement select(m_db, kActiveTasks, m_file);
    return readRecords(select);
}

std::vector<TaskRecord> TaskTable::AllTasks()
{
    SqliteStatement select(m_db, kAllTasks, m_file);
    return readRecords(select);
}

std::vector<TaskRecord> TaskTable::KindList(int status, int kindNumber)
{
    const std::optional<TaskKind> kind = KindFromNumber(kindNumber);
    if (!kind)
        return {};
    SqliteStatement select(m_db, kKindList, m_file);
    bindTexts(select, {std::to_string(status), Describe(*kind).storedName});
    return readRecords(select);
}

std::optional<std::int64_t> TaskTable::DataVersion()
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

std::optional<std::uint32_t> TaskTable::ChangeCounter() const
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
