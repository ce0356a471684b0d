#pragma once

// The program's application object over a temporary program folder holding
// the note's pictures, with a fake clock, recording players, a fake tray, a
// fake process killer, a wake alarm the test rings, a recording program
// starter (a test may put the real one in its place), notifications that
// record (or the real ones on a private bus), the shutdown script
// runner of the temporary folder, an autostart that changes nothing, no
// web views, an update check that counts its starts and keeps its settings,
// and a start of an update's program that records it; and a second connection to the task database for the test's own
// writes and reads.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "FakeProcessKiller.h"
#include "FakeTrayIcon.h"
#include "app/MainWindow.h"
#include "app/TocklyApplication.h"
#include "editors/TaskEditor.h"
#include "engine/ReminderEngine.h"
#include "notify/ReminderPopup.h"
#include "notify/ShutdownWarning.h"
#include "platform/Autostart.h"
#include "updatehost/UpdateCheck.h"
#include "updatehost/UpdateSettings.h"
#include "platform/ScriptRunner.h"
#include "platform/SecondTimer.h"
#include "platform/SingleInstance.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/FakeClock.h"
#include "support/FakeNotifications.h"
#include "support/FakeProgramStarter.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeWakeAlarm.h"
#include "support/TempProgramFolder.h"

namespace tockly::test {

// Answers yes and writes nothing.
class NoAutostart final : public platform::Autostart {
public:
    bool enable() override { return true; }
    bool disable() override { return true; }
};

// Counts its starts; never reaches the network.
class CountingUpdateCheck final : public UpdateCheck {
public:
    explicit CountingUpdateCheck(int &starts) : m_starts(starts) {}
    void start() override { ++m_starts; }

private:
    int &m_starts;
};

struct MainWindowRig {
    TempProgramFolder folder;
    FakeClock clock;
    FakeSoundPlayer reminderPlayer;
    FakeSoundPlayer chimePlayer;
    FakeTrayIcon tray;
    FakeProcessKiller killer;
    FakeProgramStarter fakeStarter;
    FakeWakeAlarm wakeAlarm;
    FakeNotifications fakeNotifications;
    NoAutostart autostart;
    ProgramStarter *programStarter{&fakeStarter};
    // The fake notifications; a test may put the real ones (on a private bus) in their place.
    platform::DesktopNotifications *notifications{&fakeNotifications};
    platform::ShellScriptRunner scriptRunner{folder.path()};
    bool startTimers{false};
    int eventLoopEnds{0};
    int updateChecks{0};
    // What the last update check was made with: its `restart` ends the program for the new one.
    UpdateSettings updateSettings;
    // The claim on the data folder a test made, if any; the programs an update started.
    platform::SingleInstance *singleInstance{nullptr};
    std::vector<std::filesystem::path> replacementsStarted;
    std::unique_ptr<TaskTable> database;
    std::unique_ptr<TocklyApplication> application;
    // The application's engine and windows while it runs.
    ReminderEngine *engine{nullptr};
    MainWindow *form{nullptr};
    ShutdownWarning *shutdownWarning{nullptr};

    MainWindowRig()
    {
        // The note shows its pictures at the main window's first showing.
        for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path{TOCKLY_RESOURCES_DIR} / "Skin"))
            std::filesystem::copy_file(entry.path(), folder / ("Skin/" + entry.path().filename().string()),
                                       std::filesystem::copy_options::skip_existing);
    }

    ~MainWindowRig() { stop(); }

    // The program's run is over: its windows go, the folder and the database
    // stay for the next start().
    void stop()
    {
        application.reset();
        engine = nullptr;
        form = nullptr;
        shutdownWarning = nullptr;
    }

    // The note's text was saved to the program folder (by the end sequence).
    bool noteSaved() const { return std::filesystem::exists(folder / "Config/Today.txt"); }

    // The task editor of a kind number.
    TaskEditor &editor(int kindNumber) { return application->editor(kindNumber); }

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
        task.kind = tasktype;
        task.title = taskname;
        task.memo = tasktype == "程序" ? "/usr/bin/true" : "备注";
        task.date = taskdate;
        task.time = tasktemptime;
        task.dueText = taskdate + " " + tasktemptime;
        task.calendar = "阳历";
        task.repeat = xhtype;
        task.runMode = "1";
        return add(task);
    }

    std::int64_t add(const TaskRecord &task)
    {
        return database->Insert(tockly::TaskFromRecord(task));
    }

    // Makes the application (the settings are read, the task database opens,
    // the windows are made) and starts it, with the shutdown warning made.
    // Its timers and the warning's countdown stay stopped unless
    // `startTimers` was set first: only the ticks the test fires happen.
    MainWindow &start()
    {
        application = std::make_unique<TocklyApplication>(folder.path(), DesktopAdapters{.clock = &clock,
            .reminderPlayer = &reminderPlayer,
            .chimePlayer = &chimePlayer,
            .trayIcon = &tray,
            .processKiller = &killer,
            .programStarter = programStarter,
            .scriptRunner = &scriptRunner,
            .wakeAlarm = &wakeAlarm,
            .notifications = notifications,
            .autostart = &autostart,
            .makeWebView = [](QWidget *) { return std::unique_ptr<WebView>(); },
            .makeUpdateCheck = [this](const UpdateSettings &settings, QWidget *) -> std::unique_ptr<UpdateCheck> {
                updateSettings = settings;
                return std::make_unique<CountingUpdateCheck>(updateChecks);
            },
            .singleInstance = singleInstance,
            .startReplacement = [this](const std::filesystem::path &program) { replacementsStarted.push_back(program); },
            .endEventLoop = [this] { ++eventLoopEnds; },
            .startTimers = startTimers});
        engine = &application->engine();
        form = &application->mainWindow();
        shutdownWarning = &application->shutdownWarning();
        application->start();
        return *form;
    }

    // The reminder popups on screen, oldest first.
    QList<ReminderPopup *> shownPopups() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<ReminderPopup *> shown;
        for (ReminderPopup *popup : form->findChildren<ReminderPopup *>())
            if (popup->isVisible())
                shown.append(popup);
        return shown;
    }

    // One tick of `timer` with the clock at `moment`.
    void fire(QObject *timer, const tockly::DateTime &moment)
    {
        clock.set(moment);
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    }
};

// The main window's parts, found by their names as the window's layout gives them.
template <typename Part>
Part *PartOf(const MainWindow &form, const char *objectName)
{
    return form.findChild<Part *>(QString::fromUtf8(objectName));
}
inline QTabWidget *Pages(const MainWindow &form) { return PartOf<QTabWidget>(form, "sPageControl1"); }
inline QTableView *UpcomingView(const MainWindow &form) { return PartOf<QTableView>(form, "MainStringGrid"); }
inline QPushButton *MainMenuButton(const MainWindow &form) { return PartOf<QPushButton>(form, "MainButton"); }
inline QMenu *MainMenu(const MainWindow &form) { return PartOf<QMenu>(form, "AdvPopupMenu1"); }
inline QMenu *TrayMenu(const MainWindow &form) { return PartOf<QMenu>(form, "AdvPopupMenu2"); }
inline QTimer *ReturnTimer(const MainWindow &form) { return PartOf<QTimer>(form, "Timer2"); }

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
