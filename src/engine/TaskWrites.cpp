/*
 * Carries out each task write against the table that the supplied function returns at call time,
 * then emits changed() naming the kinds touched. The two saves report a refusal through their
 * result, and they emit only when the row was saved and the task has a kind. Delete, snooze,
 * import and write() throw when no table is open. Expire catches a DatabaseError and answers
 * false.
 */
#include "engine/TaskWrites.h"

#include <utility>

#include "calendar/CalendarTransfer.h"
#include "calendar/RingingTaskSave.h"
#include "platform/Clock.h"
#include "store/TaskTable.h"

TaskWrites::TaskWrites(std::function<tockly::TaskTable *()> table, const platform::Clock &clock, QObject *parent)
    : QObject(parent), m_table(std::move(table)), m_clock(clock)
{
}

tockly::TaskTable &TaskWrites::openTable() const
{
    tockly::TaskTable *table = m_table();
    if (table == nullptr)
        throw tockly::DatabaseError("数据库连接失败!");
    return *table;
}

tockly::TaskSaveResult TaskWrites::save(const tockly::Task &task, std::optional<std::int64_t> changing)
{
    // A saved task without a kind emits nothing.
    const tockly::TaskSaveResult result = tockly::SaveTask(task, changing, m_clock.now(), m_table());
    if (result.saved && task.kind)
        emit changed(TaskChange::Of(*task.kind));
    return result;
}

tockly::TaskSaveResult TaskWrites::saveRinging(const tockly::Task &before, const tockly::Task &after)
{
    const tockly::TaskSaveResult result = tockly::calendar::SaveRingingTask(before, after, m_clock.now(), m_table());
    if (result.saved && after.kind)
        emit changed(TaskChange::Of(*after.kind));
    return result;
}

void TaskWrites::remove(const tockly::Task &task)
{
    // No row with the id: deleted elsewhere already, which the lists still show.
    openTable().Delete(task.id);
    // A task without a kind names every kind, since its list is unknown.
    emit changed(task.kind ? TaskChange::Of(*task.kind) : TaskChange::Every(false));
}

void TaskWrites::snooze(std::optional<std::int64_t> expiring, const tockly::Task &copy)
{
    openTable().Snooze(expiring, copy);
    emit changed(copy.kind ? TaskChange::Of(*copy.kind) : TaskChange::Every(false));
}

bool TaskWrites::expire(std::int64_t id, std::optional<tockly::TaskKind> kind)
{
    tockly::TaskTable *table = m_table();
    if (table == nullptr)
        return false;
    try {
        table->Expire(id);
    } catch (const tockly::DatabaseError &) {
        // A failed expiry emits nothing, so no list or grid reloads.
        return false;
    }
    emit changed(kind ? TaskChange::Of(*kind) : TaskChange::Every(false));
    return true;
}

tockly::calendar::ImportResult TaskWrites::importCalendar(const tockly::calendar::CalendarReading &reading)
{
    // openTable() throws before anything is read when no table is open, and the import is stamped
    // with this second.
    const tockly::calendar::ImportResult result = tockly::calendar::ImportTasks(openTable(), reading, m_clock.now());
    // Tasks of every kind may have come or gone.
    if (result.added > 0 || result.replaced > 0)
        emit changed(TaskChange::Every(false));
    return result;
}

void TaskWrites::write(const TaskChange &change, const std::function<void(tockly::TaskTable &)> &body)
{
    tockly::TaskTable &table = openTable();
    try {
        body(table);
    } catch (...) {
        emit changed(change);
        throw;
    }
    emit changed(change);
}

void TaskWrites::writtenOutside()
{
    // Outside is set, so the engine can keep a failing reload after this change silent.
    emit changed(TaskChange::Every(true));
}
