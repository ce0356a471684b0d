#pragma once

// What the application gives the popups, over the editors' harness (temporary
// program folder, real empty task database, fake clock): a player whose end
// the test decides and a shutdown script runner that notes what the table
// held when it was asked to start.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include <QStringList>

#include "editors/EditorHarness.h"
#include "notify/NotifyContext.h"
#include "platform/ScriptRunner.h"
#include "store/TaskRow.h"
#include "store/TaskRecord.h"
#include "support/FakeSoundPlayer.h"
#include "support/StoredRow.h"

namespace tockly::test {

// Records each start with the shutdown task's status at that moment.
class RecordingScriptRunner final : public platform::ScriptRunner {
public:
    explicit RecordingScriptRunner(TaskTable &table) : m_table(table) {}
    bool StartShutdownScript() override
    {
        statusAtStart.push_back(watched ? tockly::test::StoredRow(m_table.ReadTask(*watched))->status : std::string());
        return true;
    }
    std::optional<std::int64_t> watched;
    std::vector<std::string> statusAtStart;

private:
    TaskTable &m_table;
};

class NotifyHarness final {
public:
    NotifyHarness()
    {
        context.table = editorHarness.context.table;
        context.writes = &editorHarness.writes;
        // Each write names the kinds whose lists read again.
        QObject::connect(&editorHarness.writes, &TaskWrites::changed, [this](const TaskChange &change) {
            for (const KindDescriptor &kind : kTaskKinds)
                if (change.has(kind.kind))
                    reopened.push_back(KindNumber(kind.kind));
        });
        context.clock = &editorHarness.clock;
        context.reminderPlayer = &reminderPlayer;
        context.scriptRunner = &scriptRunner;
        context.startTimers = false;
    }

    // A stored task, active; the upcoming grid reloaded.
    std::int64_t add(TaskRecord task)
    {
        const std::int64_t id = table().Insert(tockly::TaskFromRecord(task));
        editorHarness.grid.Reload(table());
        return id;
    }
    TaskRecord read(std::int64_t id) { return tockly::test::StoredRow(table().ReadTask(id)).value(); }
    bool inGrid(std::int64_t id)
    {
        for (int row = 1; row < grid().rowCount(); ++row) {
            if (grid().cell(kIdColumn, row) == std::to_string(id))
                return true;
        }
        return false;
    }
    TaskTable &table() { return *editorHarness.table; }
    FakeClock &clock() { return editorHarness.clock; }
    UpcomingGrid &grid() { return editorHarness.grid; }
    void closeDatabase() { editorHarness.databaseOpen = false; }

    EditorHarness editorHarness;
    FakeSoundPlayer reminderPlayer;
    RecordingScriptRunner scriptRunner{*editorHarness.table};
    std::vector<int> reopened;
    NotifyContext context;
};

// A task row as the editors store it.
inline TaskRecord Task(const std::string &kind, const std::string &name, const std::string &xhtype,
    const std::string &date = "2011-12-31", const std::string &time = "23:58:00",
    const std::string &dateKind = "阳历", const std::string &memo = "")
{
    TaskRecord task;
    task.kind = kind;
    task.title = name;
    task.memo = memo;
    task.date = date;
    task.dueText = xhtype == "1" ? date + " " + time : time;
    task.calendar = dateKind;
    task.repeat = xhtype;
    task.time = time;
    return task;
}

}  // namespace tockly::test
