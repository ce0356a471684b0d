/*
 * Runs every statement against the Task table through SqliteStatement on the DatabaseConnection
 * this object owns. Insert and Update first turn the task into a TaskRecord of texts, then pick
 * one of three column lists by what the kind's memo holds. Every read goes through readTasks,
 * which matches result columns to TaskRecord fields by name and turns each row back into a Task.
 * Snooze runs Expire and Insert inside the connection's Transaction. The side tables reach this
 * same connection through connection() and file().
 */
#include "store/TaskTable.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string_view>

#include "config/DataFolder.h"
#include "store/SqliteStatement.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"

namespace tockly {

namespace {

// The statements, one per role. Every value is a bound parameter.
constexpr std::string_view kTitleCheck = "Select * from Task where (taskname=?) and (tasktype=?)";
// Placeholders are bound by position from 1, so the value lists in Insert and Update must follow
// each statement's column order exactly.
constexpr std::string_view kInsertReminder = "Insert Into Task "
                                             "(tasktype,taskname,taskmemo,taskdate,tasktime,tasktimetype,xhtype,"
                                             "tasktemptime) "
                                             "values (?,?,?,?,?,?,?,?)";
// The column order differs from the reminder insert: tasktime comes before taskdate here, and
// Exetype sits between them.
constexpr std::string_view kInsertProgram = "Insert Into Task "
                                            "(tasktype,taskname,taskmemo,tasktime,tasktimetype,xhtype,Exetype,taskdate,"
                                            "tasktemptime) "
                                            "values (?,?,?,?,?,?,?,?,?)";
constexpr std::string_view kInsertShutdown = "Insert Into Task "
                                             "(tasktype,taskname,taskdate,tasktime,tasktimetype,xhtype,tasktemptime) "
                                             "values (?,?,?,?,?,?,?)";
// The id placeholder is always last; update binds it at one past the count of text values. Setting
// stype '0' makes a changed task active again.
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

// Pairs a column name with a pointer to the TaskRecord string it fills, so readTasks can store a
// matched column's text without a switch on names.
struct TextColumn {
    std::string_view name;
    std::string TaskRecord::*member;
};

// Ten text columns only; id is read separately as an integer.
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

// The cast to unsigned char keeps bytes above 127, such as UTF-8 text, from reaching tolower as
// negative values, which is undefined.
char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// ASCII case-insensitive match; lengths must agree, so "ID" matches "id" but "ids" does not.
bool sameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

// Reads every row of a select, matching the result's columns by name.
std::vector<Task> readTasks(SqliteStatement &select)
{
    // One slot per result column. A column with no TextColumn match, including id, stays nullptr
    // and is skipped for every row.
    std::vector<std::string TaskRecord::*> members(static_cast<std::size_t>(select.columnCount()), nullptr);
    // Stays -1 when the result has no id column, and every row then gets id 0.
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
    std::vector<Task> tasks;
    // The record is reused across rows. Each mapped field is overwritten on every row, and a field
    // with no column keeps its default throughout.
    TaskRecord record;
    while (select.step()) {
        record.id = idColumn < 0 ? 0 : select.integer(idColumn);
        for (std::size_t column = 0; column < members.size(); ++column) {
            if (members[column] != nullptr)
                record.*members[column] = select.text(static_cast<int>(column));
        }
        tasks.push_back(TaskFromRecord(record));
    }
    return tasks;
}

// Binds the values in list order to parameters 1, 2, …, so the list has to follow the placeholder
// order of the statement.
void bindTexts(SqliteStatement &statement, std::initializer_list<std::string_view> values)
{
    int index = 1;
    for (const std::string_view value : values)
        statement.bind(index++, value);
}

}  // namespace

// For example, a data folder D gives D/LData/QXData.mdb.
std::filesystem::path TaskTable::DatabaseFile(const std::filesystem::path &programFolder)
{
    return DataFolder(programFolder) / "LData" / "QXData.mdb";
}

std::unique_ptr<TaskTable> TaskTable::Open(const std::filesystem::path &databaseFile,
                                           std::chrono::milliseconds lockWait)
{
    // The constructor is private, so std::make_unique cannot reach it and the pointer is built
    // with new.
    return std::unique_ptr<TaskTable>{new TaskTable(DatabaseConnection::Open(databaseFile, lockWait))};
}

void TaskTable::Create(const std::filesystem::path &databaseFile)
{
    DatabaseConnection::Create(databaseFile);
}

TaskTable::TaskTable(std::unique_ptr<DatabaseConnection> database) : m_database{std::move(database)}
{
}

TaskTable::~TaskTable() = default;

bool TaskTable::TitleTaken(const std::string &kindName, const std::string &title)
{
    SqliteStatement select(connection(), kTitleCheck, file());
    // Title first, then kind, following the placeholders taskname=? and tasktype=?.
    bindTexts(select, {title, kindName});
    // True as soon as one row comes back; no row is read.
    return select.step();
}

std::int64_t TaskTable::insert(std::string_view sql, std::initializer_list<std::string_view> values)
{
    SqliteStatement statement(connection(), sql, file());
    bindTexts(statement, values);
    statement.step();
    // The rowid of the most recent successful insert on this connection, which is the row just
    // written.
    return sqlite3_last_insert_rowid(connection());
}

namespace {

const KindDescriptor &factsOf(const Task &task)
{
    // Checked before anything is prepared, so a kindless task never reaches the database.
    if (!task.kind)
        throw DatabaseError("a task without one of the five kinds cannot be saved");
    return Describe(*task.kind);
}

}  // namespace

std::int64_t TaskTable::Insert(const Task &task)
{
    const KindDescriptor &kind = factsOf(task);
    const TaskRecord row = RecordFromTask(task);
    switch (kind.memo) {
    case MemoUse::Memo:
        // This list binds the record's own kind text, while the program and shutdown inserts bind
        // the descriptor's storedName.
        return insert(kInsertReminder,
            {row.kind, row.title, row.memo, row.date, row.dueText, row.calendar, row.repeat, row.time});
    case MemoUse::ProgramPath:
        // Values follow kInsertProgram's order: dueText before date, and runMode before date.
        return insert(kInsertProgram,
            {kind.storedName, row.title, row.memo, row.dueText, row.calendar, row.repeat, row.runMode, row.date,
                row.time});
    case MemoUse::None:
        break;
    }
    // A kind whose memo use is None falls through to here, so no memo or run mode is written.
    return insert(kInsertShutdown,
        {kind.storedName, row.title, row.date, row.dueText, row.calendar, row.repeat, row.time});
}

void TaskTable::Update(const Task &task)
{
    const KindDescriptor &kind = factsOf(task);
    const TaskRecord row = RecordFromTask(task);
    switch (kind.memo) {
    case MemoUse::Memo:
        // Seven texts in kUpdateReminder's order; update binds task.id as parameter 8.
        return update(kUpdateReminder,
            {row.title, row.memo, row.repeat, row.calendar, row.date, row.time, row.dueText}, task.id);
    case MemoUse::ProgramPath:
        return update(kUpdateProgram,
            {row.title, row.memo, row.repeat, row.calendar, row.date, row.time, row.dueText, row.runMode},
            task.id);
    case MemoUse::None:
        break;
    }
    // Six texts, so the id becomes parameter 7.
    update(kUpdateShutdown, {row.title, row.repeat, row.calendar, row.date, row.time, row.dueText}, task.id);
}

void TaskTable::update(std::string_view sql, std::initializer_list<std::string_view> values, std::int64_t id)
{
    SqliteStatement statement(connection(), sql, file());
    bindTexts(statement, values);
    // For example, seven bound texts put the id at parameter 8.
    statement.bind(static_cast<int>(values.size()) + 1, id);
    statement.step();
    // A change that reaches no row saved nothing; the editor must not report success.
    if (statement.changes() == 0)
        throw DatabaseError(DatabaseConnection::Named(file()) + ": no task with id " + std::to_string(id));
}

// Changes are not counted, so an id with no row leaves the table as it was and raises nothing.
void TaskTable::Expire(std::int64_t id)
{
    SqliteStatement statement(connection(), kExpire, file());
    statement.bind(1, id);
    statement.step();
}

std::int64_t TaskTable::Snooze(std::optional<std::int64_t> expiring, const Task &copy)
{
    std::int64_t id = 0;
    // id is written from inside the body and returned only when Transaction returns normally.
    // Expire runs before Insert in the same body.
    Transaction([&] {
        if (expiring)
            Expire(*expiring);
        id = Insert(copy);
    });
    return id;
}

bool TaskTable::Delete(std::int64_t id)
{
    SqliteStatement statement(connection(), kDelete, file());
    statement.bind(1, id);
    statement.step();
    // changes() tells whether the delete reached a row.
    return statement.changes() > 0;
}

std::optional<Task> TaskTable::ReadTask(std::int64_t id)
{
    SqliteStatement select(connection(), kReadTask, file());
    select.bind(1, id);
    // Every returned row is read, and only the first becomes the result.
    std::vector<Task> tasks = readTasks(select);
    if (tasks.empty())
        return std::nullopt;
    return std::move(tasks.front());
}

std::vector<Task> TaskTable::ActiveTasks()
{
    SqliteStatement select(connection(), kActiveTasks, file());
    return readTasks(select);
}

std::vector<Task> TaskTable::AllTasks()
{
    SqliteStatement select(connection(), kAllTasks, file());
    return readTasks(select);
}

std::vector<Task> TaskTable::KindList(int status, int kindNumber)
{
    // A kind number that KindFromNumber does not know gives an empty list, and the database is not
    // touched.
    const std::optional<TaskKind> kind = KindFromNumber(kindNumber);
    if (!kind)
        return {};
    SqliteStatement select(connection(), kKindList, file());
    // status goes in as decimal text to match stype, for example 0 becomes "0".
    bindTexts(select, {std::to_string(status), Describe(*kind).storedName});
    return readTasks(select);
}

}  // namespace tockly
