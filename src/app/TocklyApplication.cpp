#include "app/TocklyApplication.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/QuickEntryBox.h"
#include "app/StandardErrorBox.h"
#include "app/VersionText.h"
#include "config/ConfigError.h"
#include "config/ConfigFiles.h"
#include "config/DataFolder.h"
#include "editors/EditorKind.h"
#include "editors/TaskEditor.h"
#include "engine/ReminderEngine.h"
#include "note/DesktopNote.h"
#include "notify/MissedRemindersWindow.h"
#include "notify/ReminderNotices.h"
#include "notify/ReminderPopup.h"
#include "notify/ShutdownWarning.h"
#include "platform/ProcessKiller.h"
#include "platform/SignalWatcher.h"
#include "platform/SingleInstance.h"
#include "platform/SoundPlayer.h"
#include "platform/TrayIcon.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "store/TaskKinds.h"
#include "store/TaskSave.h"
#include "store/TaskTable.h"
#include "settings/CalendarSyncControl.h"
#include "settings/SkinChooser.h"
#include "settings/SkinEngine.h"
#include "settings/SystemSettingsDialog.h"
#include "sync/SecretStore.h"
#include "sync/SyncScheduler.h"
#include "updatehost/UpdateCheck.h"
#include "updatehost/UpdateSettings.h"
#include "web/AboutDialog.h"
#include "web/FeedbackDialog.h"
#include "web/MainWindowWebPanels.h"
#include "web/NoteWebPanels.h"
#include "web/NotifyWebPanel.h"

namespace {

// The executable name whose processes the end sequence ends.
constexpr const char *kExecutableName = "Zentick";

}  // namespace

template <typename Window, typename Make>
Window &TocklyApplication::madeWhenFirstAsked(std::unique_ptr<Window> &window, Make make)
{
    if (!window)
        window = make();
    return *window;
}

TocklyApplication::TocklyApplication(std::filesystem::path programFolder, const DesktopAdapters &desktop,
                                     QObject *parent)
    : QObject(parent),
      m_programFolder(std::move(programFolder)),
      m_desktop(desktop),
      m_config(m_programFolder),
      m_settings(tockly::ReadStartupSettings(m_config)),
      m_skinEngine(std::make_unique<SkinEngine>(m_programFolder))
{
    m_engine = std::make_unique<ReminderEngine>(EngineContext{.programFolder = m_programFolder,
        .settings = &m_settings,
        .clock = desktop.clock,
        .chimePlayer = desktop.chimePlayer,
        .programStarter = desktop.programStarter,
        .wakeAlarm = desktop.wakeAlarm,
        .startTimers = desktop.startTimers});
    m_mainWindow = std::make_unique<MainWindow>(MainWindowContext{.settings = &m_settings,
        .engine = m_engine.get(),
        .trayIcon = desktop.trayIcon});
    // The stored skin, or "beijing" when none is stored, before any window
    // shows. Set once the main window is made: its widgets are then styled
    // in one pass, which starts the program sooner than styling each as it is made.
    m_skinEngine->apply(m_settings.style);
    // Made after the window's paint, while it is shown.
    m_webPanels = std::make_unique<MainWindowWebPanels>(m_mainWindow.get(), m_programFolder, desktop.makeWebView);
    // The note's place is kept in a file named after the executable (Zentick.ini).
    const std::string executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    m_note = std::make_unique<DesktopNote>(NoteContext{m_programFolder,
        tockly::WindowPlaceFile(m_programFolder, executableName), desktop.compositing, desktop.placesReported});
    // The note's two web panels, a second after it shows: the web engine never delays the windows.
    m_noteWebPanels = std::make_unique<NoteWebPanels>(m_note->bottomWebHolder, m_note->topWebPanel, m_programFolder,
                                                      desktop.makeWebView);
    m_notices = std::make_unique<ReminderNotices>(desktop.notifications, nullptr);
    connectEngine();
    connectMainWindow();
    connectCalendarSync();
    // A later start on this data folder shows the window of this one.
    if (desktop.singleInstance != nullptr)
        connect(desktop.singleInstance, &platform::SingleInstance::showRequested, m_mainWindow.get(),
                &MainWindow::restoreFromTray);

    // A session that ends (logout, shutdown, a shutdown task) sends SIGTERM,
    // sometimes SIGHUP or SIGINT: the program then ends as its close command
    // ends it, saving the note. Should the save fail, the error has been shown
    // and the program ends all the same, as the session is going.
    m_signalWatcher = std::make_unique<platform::SignalWatcher>(std::initializer_list<int>{SIGTERM, SIGHUP, SIGINT});
    connect(m_signalWatcher.get(), &platform::SignalWatcher::signalled, m_mainWindow.get(), [this] {
        if (!endProgram())
            m_desktop.endEventLoop();
    });
    // The session manager asks first for the data to be saved; the program
    // runs on until the session ends it.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, m_mainWindow.get(),
                [this] { m_mainWindow->guard([this] { m_note->save(); }); });
}

// The members go in the reverse order of their making: the main window's
// children held here before it, the engine last.
TocklyApplication::~TocklyApplication() = default;

void TocklyApplication::start()
{
    m_engine->start();
    if (m_desktop.startTimers)
        m_syncScheduler->start();
}

int TocklyApplication::run()
{
    start();
    // Shown from inside the event loop: an end that comes while a first
    // message box is open (a signal) then ends the loop, not just the box's.
    QTimer::singleShot(0, m_mainWindow.get(), &QWidget::show);
    return QApplication::exec();
}

TaskEditor &TocklyApplication::editor(int kindNumber)
{
    return madeWhenFirstAsked(m_editors.at(static_cast<std::size_t>(kindNumber)), [this, kindNumber] {
        auto made = std::make_unique<TaskEditor>(kEditorKinds.at(static_cast<std::size_t>(kindNumber)),
                                                 editorContext(), m_mainWindow.get());
        connect(made.get(), &TaskEditor::taskSaved, m_mainWindow.get(), &MainWindow::showSavedTask);
        return made;
    });
}

ShutdownWarning &TocklyApplication::shutdownWarning()
{
    return madeWhenFirstAsked(m_shutdownWarning, [this] {
        auto warning = std::make_unique<ShutdownWarning>(notifyContext(), m_mainWindow.get());
        connect(warning.get(), &NotifyWindow::webPanelWanted, this,
                [this](QWidget *host) { ShowNotifyWebPanel(host, m_programFolder, m_desktop.makeWebView); });
        return warning;
    });
}

EditorContext TocklyApplication::editorContext()
{
    EditorContext context;
    context.table = [this] { return m_engine->table(); };
    context.writes = &m_engine->writes();
    context.config = &m_config;
    context.clock = m_desktop.clock;
    context.reminderPlayer = m_desktop.reminderPlayer;
    context.reminderSound = &m_settings.reminderSound;
    return context;
}

NotifyContext TocklyApplication::notifyContext()
{
    NotifyContext context;
    context.table = [this] { return m_engine->table(); };
    context.writes = &m_engine->writes();
    context.clock = m_desktop.clock;
    context.reminderPlayer = m_desktop.reminderPlayer;
    context.scriptRunner = m_desktop.scriptRunner;
    context.startTimers = m_desktop.startTimers;
    return context;
}

void TocklyApplication::connectEngine()
{
    // Whoever wrote, here or in another process: the lists show it (the engine re-plans on its own).
    connect(&m_engine->writes(), &TaskWrites::changed, m_mainWindow.get(), &MainWindow::refreshLists);
    connect(m_engine.get(), &ReminderEngine::reminderSoon, this, &TocklyApplication::prepareReminder);
    connect(m_engine.get(), &ReminderEngine::nothingDueSoon, this, &TocklyApplication::releasePreparedReminder);
    connect(m_engine.get(), &ReminderEngine::reminderDue, this, &TocklyApplication::showReminder);
    // The one warning of the run; a shutdown due while it is busy waits its turn there.
    connect(m_engine.get(), &ReminderEngine::shutdownDue, this,
            [this](const tockly::Task &task) { shutdownWarning().warn(task, m_settings.shutdownSound); });
    connect(m_engine.get(), &ReminderEngine::missed, this, &TocklyApplication::showMissed);
}

void TocklyApplication::connectMainWindow()
{
    MainWindow *window = m_mainWindow.get();
    connect(window, &MainWindow::addRequested, this, &TocklyApplication::openEditorForNew);
    connect(&window->quickEntry(), &QuickEntryBox::saveRequested, this, &TocklyApplication::saveQuickEntry);
    connect(&window->quickEntry(), &QuickEntryBox::detailRequested, this, &TocklyApplication::openEditorFilledIn);
    connect(window, &MainWindow::changeRequested, this, &TocklyApplication::openEditorForChange);
    connect(window, &MainWindow::noteRequested, this, &TocklyApplication::showNote);
    connect(window, &MainWindow::skinChooserRequested, this, [this, window] {
        openDialog(m_skinChooser,
                   [this, window] { return std::make_unique<SkinChooser>(m_config, *m_skinEngine, window); });
    });
    connect(window, &MainWindow::systemSettingsRequested, this, [this, window] {
        openDialog(m_systemSettings, [this, window] {
            auto dialog
                = std::make_unique<SystemSettingsDialog>(m_config, m_settings, *m_desktop.autostart, window);
            connect(dialog.get(), &SystemSettingsDialog::calendarSyncRequested, this,
                    &TocklyApplication::calendarSyncRequested);
            return dialog;
        });
    });
    connect(window, &MainWindow::feedbackRequested, this,
            [this, window] { openDialog(m_feedback, [window] { return std::make_unique<FeedbackDialog>(window); }); });
    connect(window, &MainWindow::aboutRequested, this, [this, window] {
        openDialog(m_about, [window] {
            return std::make_unique<AboutDialog>([] { return InstalledVersionText(); }, window);
        });
    });
    connect(window, &MainWindow::updateCheckRequested, this, &TocklyApplication::startUpdateCheck);
    connect(window, &MainWindow::calendarSyncRequested, this, &TocklyApplication::calendarSyncRequested);
    // The note, and on the 1st of a month the update check, after the first paint.
    connect(window, &MainWindow::firstShown, this, [this] {
        m_note->show();
        if (m_desktop.clock->now().date.day == 1)
            startUpdateCheck();
    });
    connect(window, &MainWindow::endRequested, this, &TocklyApplication::endProgram);
    connect(window, &MainWindow::quitRequested, this, &TocklyApplication::quitAtOnce);
}

void TocklyApplication::connectCalendarSync()
{
    // Rounds on a thread of their own, the page from the tray and the system
    // settings, a failure told once in the tray, a change still waiting sent
    // at the end within a few seconds.
    m_secrets = std::make_unique<tockly::sync::SecretStore>();
    m_syncScheduler = std::make_unique<tockly::sync::SyncScheduler>(m_config, m_engine->databaseFile(),
                                                                    *m_secrets, *m_desktop.clock);
    m_calendarSync = std::make_unique<CalendarSyncControl>(*m_syncScheduler, m_mainWindow.get());
    // What a round wrote on its own connection reaches the grid and the lists at once.
    connect(m_syncScheduler.get(), &tockly::sync::SyncScheduler::roundFinished, m_engine.get(),
            &ReminderEngine::lookForOutsideWrites);
    connect(m_syncScheduler.get(), &tockly::sync::SyncScheduler::failureToTell, m_mainWindow.get(),
            [this](const QString &line) { m_desktop.trayIcon->showBalloon(QStringLiteral("日历同步"), line); });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, m_syncScheduler.get(),
            [this] { m_syncScheduler->finish(std::chrono::seconds(5)); });
    connect(this, &TocklyApplication::calendarSyncRequested, m_calendarSync.get(), &CalendarSyncControl::showPage);
}

template <typename Dialog, typename Make>
void TocklyApplication::openDialog(std::unique_ptr<Dialog> &dialog, Make make)
{
    madeWhenFirstAsked(dialog, make).exec();
}

ReminderPopup *TocklyApplication::makeReminderPopup()
{
    auto *popup = new ReminderPopup(notifyContext(), m_mainWindow.get());
    connect(popup, &NotifyWindow::webPanelWanted, this,
            [this](QWidget *host) { ShowNotifyWebPanel(host, m_programFolder, m_desktop.makeWebView); });
    // The editor waits in its own loop only after the popup's handler has returned.
    connect(popup, &ReminderPopup::changeRequested, this, &TocklyApplication::openEditorForChange,
            Qt::QueuedConnection);
    return popup;
}

void TocklyApplication::prepareReminder()
{
    if (!m_preparedPopup) {
        m_preparedPopup = makeReminderPopup();
        m_preparedPopup->prepareHidden();
    }
    std::error_code error;
    if (std::filesystem::is_regular_file(m_settings.reminderSound, error))
        m_desktop.reminderPlayer->prepare(QString::fromStdString(m_settings.reminderSound));
}

void TocklyApplication::releasePreparedReminder()
{
    delete m_preparedPopup.data();
    m_desktop.reminderPlayer->releasePrepared();
}

void TocklyApplication::showReminder(const tockly::Task &task)
{
    // The texts are the due task's as it is now, whatever it was when the popup was made ready.
    ReminderPopup *popup = m_preparedPopup ? m_preparedPopup.data() : makeReminderPopup();
    m_preparedPopup.clear();
    popup->fill(task);
    const tockly::ReminderDisplay display = m_settings.reminderDisplay;
    const ReminderNotices::Shown notice
        = display == tockly::ReminderDisplay::Popup ? ReminderNotices::Shown::None : m_notices->show(popup, task);
    // Without a notice that can be answered the popup shows, whatever was
    // chosen: a reminder is never unseen, nor left without its answers.
    popup->showReminder(m_settings.reminderSound,
        display == tockly::ReminderDisplay::Both || notice != ReminderNotices::Shown::WithAnswers);
}

void TocklyApplication::showMissed(const std::vector<tockly::MissedReminder> &reminders)
{
    if (m_missedReminders == nullptr)
        m_missedReminders = new MissedRemindersWindow(notifyContext(), m_mainWindow.get());
    m_missedReminders->add(reminders, m_settings.reminderSound);
}

void TocklyApplication::openEditorForNew(int kindNumber)
{
    TaskEditor &taskEditor = editor(kindNumber);
    taskEditor.prepareNew();
    taskEditor.exec();
}

void TocklyApplication::saveQuickEntry(const tockly::QuickEntry &entry)
{
    MainWindow *window = m_mainWindow.get();
    // Text never shuts the computer down on its own say: the user confirms first.
    if (entry.task.kind == tockly::TaskKind::Shutdown
        && !platform::MessageBox::Ask(window, QString::fromStdString(entry.reading)
                                                  + QStringLiteral("\n\n到时电脑将关机。保存这个关机任务吗？"),
                                      platform::MessageBox::Preferred::No))
        return;
    const tockly::TaskSaveResult result = m_engine->writes().save(entry.task, std::nullopt);
    if (!result.saved) {
        platform::MessageBox::ShowMessage(window, QString::fromStdString(result.message));
        return;
    }
    const int kindNumber = tockly::KindNumber(*entry.task.kind);
    window->showSavedTask(kindNumber, kEditorKinds.at(static_cast<std::size_t>(kindNumber)).reloadsActiveList);
    window->quickEntry().clear();
}

void TocklyApplication::openEditorFilledIn(const tockly::Task &task)
{
    if (!task.kind)
        return;
    TaskEditor &taskEditor = editor(tockly::KindNumber(*task.kind));
    taskEditor.prepareFilled(task);
    if (taskEditor.exec() == QDialog::Accepted)
        m_mainWindow->quickEntry().clear();
}

void TocklyApplication::openEditorForChange(const tockly::Task &task)
{
    if (!task.kind)
        return;
    TaskEditor &taskEditor = editor(tockly::KindNumber(*task.kind));
    bool loaded = false;
    // A stored field that does not convert ends there: no editor is shown.
    m_mainWindow->guard([&taskEditor, &task, &loaded] {
        taskEditor.loadForChange(task);
        loaded = true;
    });
    if (loaded)
        taskEditor.exec();
}

void TocklyApplication::showNote()
{
    m_note->show();
    m_note->raise();
}

void TocklyApplication::startUpdateCheck()
{
    // After "完成" the end sequence runs, then the new program starts.
    madeWhenFirstAsked(m_updateCheck, [this] {
        return m_desktop.makeUpdateCheck(
            UpdateSettings::Built(InstalledVersionText(), QCoreApplication::applicationFilePath().toStdString(),
                                  [this](const std::filesystem::path &program) {
                                      if (endProgram())
                                          handOverTo(program);
                                  }),
            m_mainWindow.get());
    }).start();
}

void TocklyApplication::handOverTo(const std::filesystem::path &program)
{
    // The new program takes the data folder over while this one still ends.
    if (m_desktop.singleInstance != nullptr)
        m_desktop.singleInstance->release();
    if (m_desktop.startReplacement)
        m_desktop.startReplacement(program);
}

bool TocklyApplication::endProgram()
{
    bool noteSaved = false;
    m_mainWindow->guard([this, &noteSaved] {
        m_note->save();
        noteSaved = true;
    });
    if (!noteSaved)
        return false;
    m_engine->keepLastExamined();
    // Only copies on this data folder (normally none: one program runs per
    // data folder); a copy working on another folder runs on.
    try {
        m_desktop.processKiller->EndProcessesByName(kExecutableName, tockly::DataFolder(m_programFolder));
    } catch (const tockly::ConfigError &) {
        // No data folder can be named: no copy can be working on it.
    }
    // The own process ends last, by leaving the event loop.
    m_mainWindow->closeForEnd();
    m_desktop.endEventLoop();
    return true;
}

void TocklyApplication::quitAtOnce()
{
    // Leaves at once: the note is not saved and no process is ended by name.
    m_engine->keepLastExamined();
    m_desktop.endEventLoop();
}
