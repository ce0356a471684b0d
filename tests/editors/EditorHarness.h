#pragma once

// What the main window gives the editors, made from a temporary program
// folder with a real empty task database, its writer, a fake clock and a
// silent player. The upcoming grid reloads at each write, as the engine's
// does; every list view the editors ask for is recorded.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/FakeClock.h"
#include "support/TempProgramFolder.h"
#include "config/ConfigFiles.h"
#include "editors/TaskEditor.h"
#include "engine/TaskWrites.h"
#include "platform/SoundPlayer.h"
#include "store/TaskTable.h"
#include "store/UpcomingGrid.h"

namespace tockly::test {

// Kind numbers of the kind lists.
constexpr int kSchedule = 0;
constexpr int kAlarm = 1;
constexpr int kProgram = 2;
constexpr int kShutdown = 3;
constexpr int kCountdown = 4;

struct ListReload {
    int status;  // -1: reopened with the selection it had
    int kindNumber;
    friend bool operator==(const ListReload &, const ListReload &) = default;
};

class EditorHarness final {
public:
    EditorHarness()
    {
        TaskTable::Create(TaskTable::DatabaseFile(folder.path()));
        table = TaskTable::Open(TaskTable::DatabaseFile(folder.path()));
        context.table = [this] { return databaseOpen ? table.get() : nullptr; };
        context.writes = &writes;
        QObject::connect(&writes, &TaskWrites::changed, [this] { grid.Reload(*table); });
        context.config = &config;
        context.clock = &clock;
        context.reminderPlayer = &reminderPlayer;
        context.reminderSound = &reminderSound;
    }

    // An editor whose saves are noted in `reloads`.
    std::unique_ptr<TaskEditor> makeEditor(int kindNumber)
    {
        auto editor = std::make_unique<TaskEditor>(kEditorKinds.at(kindNumber), context, nullptr);
        QObject::connect(editor.get(), &TaskEditor::taskSaved, [this](int kind, bool activeView) {
            reloads.push_back({activeView ? 0 : -1, kind});
        });
        return editor;
    }

    TempProgramFolder folder;
    std::unique_ptr<TaskTable> table;
    bool databaseOpen{true};
    ConfigFiles config{folder.path()};
    FakeClock clock;
    platform::SilentSoundPlayer reminderPlayer;
    std::string reminderSound{"start.wav"};
    UpcomingGrid grid;
    TaskWrites writes{[this] { return databaseOpen ? table.get() : nullptr; }, clock};
    std::vector<ListReload> reloads;
    EditorContext context;
};

}  // namespace tockly::test
