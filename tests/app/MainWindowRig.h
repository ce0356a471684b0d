#pragma once

// A main window over a temporary program folder, with a fake clock, recording
// players, a fake tray, a fake process killer, a wake alarm the test rings, a
// recording program starter (a test may put the real one in its place), the
// shutdown script runner of the temporary folder; the five real editors and
// the shutdown warning on request, and a second connection to the task
// database for the test's own writes and reads.

#include <memory>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "FakeProcessKiller.h"
#include "support/FakeProgramStarter.h"
#include "FakeTrayIcon.h"
#include "support/FakeWakeAlarm.h"
#include "app/MainWindow.h"
#include "config/StartupSettings.h"
#include "editors/TaskEditor.h"
#include "engine/ReminderEngine.h"
#include "notify/ShutdownWarning.h"
#include "platform/ScriptRunner.h"
#include "platform/SecondTimer.h"
#include "store/TaskTable.h"
#include "support/FakeClock.h"
#include "support/FakeSoundPlayer.h"
#include "support/TempProgramFolder.h"

namespace tockly::test {

struct MainWindowRig {
    TempProgramFolder folder;
    FakeClock clock;
    FakeSoundPlayer reminderPlayer;
    FakeSoundPlayer chimePlayer;
    FakeTrayIcon tray;
    FakeProcessKiller killer;
    FakeProgramStarter fakeStarter;
    FakeWakeAlarm wakeAlarm;
    ProgramStarter *programStarter{&fakeStarter};
    platform::ShellScriptRunner scriptRunner{folder.path()};
    bool startTimers{false};
    int eventLoopEnds{0};
    int noteSaves{0};
    std::unique_ptr<TaskTable> database;
    StartupSettings settings;
    std::unique_ptr<ReminderEngine> engine;
    std::unique_ptr<MainWindow> form;
    // By kind number.
    std::array<std::unique_ptr<TaskEditor>, 5> editors;
    std::unique_ptr<ShutdownWarning> shutdownWarning;

    ~MainWindowRig() { stop(); }

    // The program's run is over: its windows go, the folder and the database
    // stay for the next start().
    void stop()
    {
        // The editors and the warning are the window's children: they go first.
        for (std::unique_ptr<TaskEditor> &editor : editors)
            editor.reset();
        shutdownWarning.reset();
        form.reset();
        engine.reset();
    }

    // An empty task database in the folder, open for the test's own statements.
    TaskTable &makeDatabase()
    {
        const std::filesystem::path file = TaskTable::DatabaseFile(folder.path());
        TaskTable::Create(file);
        database = TaskTable::Open(file);
        return *database;
    }

    // A task stored through the statement of its kind; returns its id.
    std::int64_t addTask(const std::string &tasktype, const std::string &taskname, const std::string &xhtype = "1",
                         const std::string &taskdate = "2011-11-05", const std::string &tasktemptime = "08:00:00")
    {
        TaskRecord task;
        task.tasktype = tasktype;
        task.taskname = taskname;
        task.taskmemo = tasktype == "程序" ? "/usr/bin/true" : "备注";
        task.taskdate = taskdate;
        task.tasktemptime = tasktemptime;
        task.tasktime = taskdate + " " + tasktemptime;
        task.tasktimetype = "阳历";
        task.xhtype = xhtype;
        task.Exetype = "1";
        return add(task);
    }

    std::int64_t add(const TaskRecord &task)
    {
        if (task.tasktype == "程序")
            return database->InsertProgram(task);
        if (task.tasktype == "关机")
            return database->InsertShutdown(task);
        return database->InsertReminder(task);
    }

    // Reads the settings, makes the engine (the task database opens) and the
    // main window, with the editors, the shutdown
    // warning and a note stand-in whose save is counted. Its timers and the
    // warning's countdown stay stopped unless `startTimers` was set first:
    // only the ticks the test fires happen.
    MainWindow &start()
    {
        settings = ReadStartupSettings(ConfigFiles(folder.path()));
        engine = std::make_unique<ReminderEngine>(EngineContext{.programFolder = folder.path(),
            .settings = &settings,
            .clock = &clock,
            .chimePlayer = &chimePlayer,
            .programStarter = programStarter,
            .wakeAlarm = &wakeAlarm,
            .startTimers = startTimers});
        form = std::make_unique<MainWindow>(MainWindowContext{.programFolder = folder.path(),
            .settings = &settings,
            .engine = engine.get(),
            .reminderPlayer = &reminderPlayer,
            .trayIcon = &tray,
            .processKiller = &killer,
            .endEventLoop = [this] { ++eventLoopEnds; },
            .scriptRunner = &scriptRunner});
        const EditorContext context = form->editorContext();
        for (const EditorKind &kind : kEditorKinds)
            editors.at(static_cast<std::size_t>(kind.kind)) = std::make_unique<TaskEditor>(kind, context, form.get());
        shutdownWarning = std::make_unique<ShutdownWarning>(form->notifyContext(), form.get());
        AttachedWindows windows;
        windows.saveNote = [this] { ++noteSaves; };
        windows.editor = [this](int kindNumber) { return editors.at(static_cast<std::size_t>(kindNumber)).get(); };
        windows.shutdownWarning = [this] { return shutdownWarning.get(); };
        form->attachWindows(windows);
        // As at the program's start: the windows are connected first.
        engine->start();
        return *form;
    }

    // One tick of `timer` with the clock at `moment`.
    void fire(QObject *timer, const tockly::DateTime &moment)
    {
        clock.set(moment);
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    }
};

// Runs `action`; a modal window it opens is closed again at once, and its
// caption returned. Empty when no modal window opened.
template <typename Action>
QString captionOfModal(Action action)
{
    QString caption;
    QObject watcher;
    QTimer::singleShot(0, &watcher, [&caption] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            caption = modal->windowTitle();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    action();
    return caption;
}

}  // namespace tockly::test
