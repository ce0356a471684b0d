#pragma once

// The program's objects and how they are wired, once each and in this order:
// the settings read at start, the skin, the reminder engine, the main window
// with its web panels, the desktop note with its web panels; the task
// editors, the dialogs, the shutdown warning and the update check, each made
// when first asked for. It ends the program as the close command does when
// the session sends SIGTERM, SIGHUP or SIGINT, and saves the note when the
// session manager asks. It runs the calendar sync's rounds (a failure told in
// the tray, a change still waiting sent at the end), shows the main window
// when a later start on the data folder asks, and hands the folder to the
// program an update put in place. The windows talk to each other only through it: it
// connects the engine's signals to the popups it makes and the windows'
// requests to the windows that answer them. main() makes it with the real
// desktop; the window tests make it with fakes.

#include <array>
#include <filesystem>
#include <memory>

#include <QObject>
#include <QPointer>

#include "app/DesktopAdapters.h"
#include "config/ConfigFiles.h"
#include "config/StartupSettings.h"
#include "editors/EditorContext.h"
#include "notify/NotifyContext.h"
#include "quickentry/QuickEntryReader.h"
#include "store/Task.h"
#include "scheduler/MissedReminders.h"

class AboutDialog;
class CalendarSyncControl;
class DesktopNote;
class FeedbackDialog;
class MainWindow;
class MainWindowWebPanels;
class MissedRemindersWindow;
class NoteWebPanels;
class ReminderEngine;
class ReminderNotices;
class ReminderPopup;
class ShutdownWarning;
class SkinChooser;
class SkinEngine;
class SystemSettingsDialog;
class TaskEditor;
class UpdateCheck;

namespace platform {
class SignalWatcher;
}

namespace tockly::sync {
class SecretStore;
class SyncScheduler;
}  // namespace tockly::sync

class TocklyApplication final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TocklyApplication)

public:
    // Reads the settings of `programFolder`, applies the stored skin, opens
    // the task database and makes the windows, all hidden.
    TocklyApplication(std::filesystem::path programFolder, const DesktopAdapters &desktop, QObject *parent = nullptr);
    ~TocklyApplication() override;

    // Lists what was missed since the last run and starts the scan and,
    // with the timers, the calendar sync's rounds.
    void start();
    // start(), the main window shown from inside the event loop, then the
    // loop until the program ends; returns the exit code.
    int run();

    tockly::StartupSettings &settings() { return m_settings; }
    ReminderEngine &engine() const { return *m_engine; }
    MainWindow &mainWindow() const { return *m_mainWindow; }
    DesktopNote &note() const { return *m_note; }
    // The task editor of a kind number and the one shutdown warning of the run.
    TaskEditor &editor(int kindNumber);
    ShutdownWarning &shutdownWarning();
    // The "错过的提醒" window of the run; nullptr until something was missed.
    MissedRemindersWindow *missedReminders() const { return m_missedReminders; }
    // What the task editors, and the popups and warnings, are made with.
    EditorContext editorContext();
    NotifyContext notifyContext();

    // The end sequence: the note saved, the last examined second kept, the
    // other copies on this data folder ended, the windows hidden and the event
    // loop left. False when saving the note failed: the window stays open.
    bool endProgram();
    // "退出": leaves at once; the note is not saved and no process is ended.
    void quitAtOnce();

signals:
    // The tray's "日历同步" or the button of that name in "系统设置": the calendar sync's page.
    void calendarSyncRequested();

private:
    // A window made when first asked for, then kept: what it costs is not
    // paid before the main window shows, nor at all when it is never opened.
    template <typename Window, typename Make>
    static Window &madeWhenFirstAsked(std::unique_ptr<Window> &window, Make make);
    void connectEngine();
    void connectMainWindow();
    void connectCalendarSync();
    void startUpdateCheck();
    // The update is in place and the end sequence has run: the data folder
    // goes to the new program, which starts.
    void handOverTo(const std::filesystem::path &program);
    // A reminder popup, connected, hidden; it destroys itself when it closes.
    ReminderPopup *makeReminderPopup();
    // A reminder comes due in a moment: its popup made and the reminder sound
    // opened ahead, so that at its second the popup only gets its texts and shows.
    void prepareReminder();
    // Nothing comes due soon: what prepareReminder() made goes.
    void releasePreparedReminder();
    // The reminder popup (the one made ready, else a new one) with the reminder
    // sound, on screen, as a desktop notice or both, as the settings say.
    void showReminder(const tockly::Task &task);
    void showMissed(const std::vector<tockly::MissedReminder> &reminders);
    void openEditorForNew(int kindNumber);
    // The quick-entry box's Enter: saved as an editor saves, a shutdown only
    // after the user's yes; its "详细…": the kind's editor filled in.
    void saveQuickEntry(const tockly::QuickEntry &entry);
    void openEditorFilledIn(const tockly::Task &task);
    void openEditorForChange(const tockly::Task &task);
    void showNote();
    // The dialog shown modally, made when first asked for.
    template <typename Dialog, typename Make>
    void openDialog(std::unique_ptr<Dialog> &dialog, Make make);

    const std::filesystem::path m_programFolder;
    const DesktopAdapters m_desktop;
    const tockly::ConfigFiles m_config;
    tockly::StartupSettings m_settings;
    std::unique_ptr<SkinEngine> m_skinEngine;
    std::unique_ptr<ReminderEngine> m_engine;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<MainWindowWebPanels> m_webPanels;
    std::unique_ptr<tockly::sync::SecretStore> m_secrets;
    std::unique_ptr<tockly::sync::SyncScheduler> m_syncScheduler;
    std::unique_ptr<DesktopNote> m_note;
    std::unique_ptr<ReminderNotices> m_notices;
    std::unique_ptr<NoteWebPanels> m_noteWebPanels;
    // The windows below are the main window's children: they go before it.
    std::array<std::unique_ptr<TaskEditor>, 5> m_editors;
    std::unique_ptr<SkinChooser> m_skinChooser;
    std::unique_ptr<SystemSettingsDialog> m_systemSettings;
    std::unique_ptr<FeedbackDialog> m_feedback;
    std::unique_ptr<AboutDialog> m_about;
    std::unique_ptr<CalendarSyncControl> m_calendarSync;  // its page is the main window's child
    std::unique_ptr<UpdateCheck> m_updateCheck;
    std::unique_ptr<ShutdownWarning> m_shutdownWarning;
    MissedRemindersWindow *m_missedReminders{nullptr};  // the main window's child, made when first needed
    QPointer<ReminderPopup> m_preparedPopup;  // the main window's child, hidden, made ready for the next reminder
    std::unique_ptr<platform::SignalWatcher> m_signalWatcher;
};
