#pragma once

// The one place of the program that writes tasks: an editor's or the quick
// entry's save, a list's delete, a popup's snooze and "完成", the scan's
// expiry of a program that has run, the calendar import. Each write that
// changed something emits changed() once, naming the kinds it touched; what
// other processes (`tockly`, a sync round's connection) write comes out of
// the same signal, as TaskChangeWatch notices it. The engine re-plans from
// it and the windows' lists refresh from it: nobody reloads by hand.

#include <cstdint>
#include <functional>
#include <optional>

#include <QObject>

#include "engine/TaskChange.h"
#include "store/Task.h"
#include "store/TaskSave.h"

namespace platform {
class Clock;
}

namespace tockly {
class TaskTable;
namespace calendar {
struct CalendarReading;
struct ImportResult;
}  // namespace calendar
}  // namespace tockly

class TaskWrites final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskWrites)

public:
    // Writes to what `table` gives: the open task table, or nullptr when the
    // database is not open (then every write refuses).
    TaskWrites(std::function<tockly::TaskTable *()> table, const platform::Clock &clock, QObject *parent = nullptr);

    // Saves as the editors do (tockly::SaveTask at this second): a new task
    // when `changing` is none, else the task with that id. A refusal changes
    // nothing and emits nothing.
    tockly::TaskSaveResult save(const tockly::Task &task, std::optional<std::int64_t> changing);
    // A task that rings on its calendar item, changed from an editor together
    // with the item (tockly::calendar::SaveRingingTask): `before` as loaded,
    // `after` the editor's values. A refusal changes nothing and emits nothing.
    tockly::TaskSaveResult saveRinging(const tockly::Task &before, const tockly::Task &after);
    // Deletes the task. Throws tockly::DatabaseError (the database not open, the statement failed).
    void remove(const tockly::Task &task);
    // Inserts the snooze copy and expires the one-time task `expiring`, both
    // or neither (TaskTable::Snooze). Throws tockly::DatabaseError.
    void snooze(std::optional<std::int64_t> expiring, const tockly::Task &copy);
    // Marks the task expired ("完成", a program that has run). False, with
    // nothing written, when the database is not open or the statement failed.
    bool expire(std::int64_t id, std::optional<tockly::TaskKind> kind);
    // The calendar import (tockly::calendar::ImportTasks), in one transaction.
    // Throws what it throws, having written nothing.
    tockly::calendar::ImportResult importCalendar(const tockly::calendar::CalendarReading &reading);
    // A write beside the task rows that changes what the lists of `change`
    // show (the words of a calendar item's rule). Throws what `body` throws;
    // changed() is emitted all the same, as part may have been written.
    void write(const TaskChange &change, const std::function<void(tockly::TaskTable &)> &body);

    // Another process or connection wrote to the task database.
    void writtenOutside();

signals:
    // Tasks were written: the grid re-plans, the lists of the named kinds read again.
    void changed(const TaskChange &change);

private:
    // The open table. Throws tockly::DatabaseError when there is none.
    tockly::TaskTable &openTable() const;

    const std::function<tockly::TaskTable *()> m_table;
    const platform::Clock &m_clock;
};
