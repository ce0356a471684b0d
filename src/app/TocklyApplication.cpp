#include "app/TocklyApplication.h"

#include <csignal>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "app/AttachedWindows.h"
#include "app/MainWindow.h"
#include "app/StandardErrorBox.h"
#include "config/ConfigFiles.h"
#include "editors/EditorKind.h"
#include "editors/TaskEditor.h"
#include "engine/ReminderEngine.h"
#include "note/DesktopNote.h"
#include "notify/ShutdownWarning.h"
#include "platform/SignalWatcher.h"
#include "settings/SkinChooser.h"
#include "settings/SkinEngine.h"
#include "settings/SystemSettingsDialog.h"
#include "update/UpdateModule.h"
#include "update/UpdateSettings.h"
#include "web/AboutDialog.h"
#include "web/FeedbackDialog.h"
#include "web/MainWindowWebPanels.h"
#include "web/NoteWebPanels.h"
#include "web/NotifyWebPanel.h"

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
      m_settings(tockly::ReadStartupSettings(tockly::ConfigFiles(m_programFolder))),
      m_skinEngine(std::make_unique<SkinEngine>(m_programFolder))
{
    // The stored skin, or "beijing" when none is stored, before any window shows.
    m_skinEngine->apply(m_settings.style);
    m_engine = std::make_unique<ReminderEngine>(EngineContext{.programFolder = m_programFolder,
        .settings = &m_settings,
        .clock = desktop.clock,
        .chimePlayer = desktop.chimePlayer,
        .programStarter = desktop.programStarter,
        .wakeAlarm = desktop.wakeAlarm,
        .startTimers = desktop.startTimers});
    m_mainWindow = std::make_unique<MainWindow>(MainWindowContext{.programFolder = m_programFolder,
        .settings = &m_settings,
        .engine = m_engine.get(),
        .reminderPlayer = desktop.reminderPlayer,
        .trayIcon = desktop.trayIcon,
        .processKiller = desktop.processKiller,
        .endEventLoop = desktop.endEventLoop,
        .scriptRunner = desktop.scriptRunner});
    // Made after the window's paint, while it is shown.
    m_webPanels = std::make_unique<MainWindowWebPanels>(m_mainWindow.get(), m_programFolder, desktop.makeWebView);
    // The note's place is kept in a file named after the executable (Zentick.ini).
    const std::string executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    m_note = std::make_unique<DesktopNote>(NoteContext{m_programFolder,
        tockly::WindowPlaceFile(m_programFolder, executableName), desktop.compositing, desktop.placesReported});
    // The note's two web panels, a second after it shows: the web engine never delays the windows.
    m_noteWebPanels = std::make_unique<NoteWebPanels>(m_note->bottomWebHolder, m_note->topWebPanel, m_programFolder,
                                                      desktop.makeWebView);
    attachWindows();

    // A session that ends (logout, shutdown, a shutdown task) sends SIGTERM,
    // sometimes SIGHUP or SIGINT: the program then ends as its close command
    // ends it, saving the note. Should the save fail, the error has been shown
    // and the program ends all the same, as the session is going.
    m_signalWatcher = std::make_unique<platform::SignalWatcher>(std::initializer_list<int>{SIGTERM, SIGHUP, SIGINT});
    connect(m_signalWatcher.get(), &platform::SignalWatcher::signalled, m_mainWindow.get(), [this] {
        if (!m_mainWindow->endProgram())
            m_desktop.endEventLoop();
    });
    // The session manager asks first for the data to be saved; the program
    // runs on until the session ends it.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, m_mainWindow.get(),
                [this] { m_mainWindow->errorBox().guard([this] { m_note->save(); }); });
}

// The members go in the reverse order of their making: the main window's
// children held here before it, the engine last.
TocklyApplication::~TocklyApplication() = default;

void TocklyApplication::start()
{
    m_engine->start();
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
        return std::make_unique<TaskEditor>(kEditorKinds.at(static_cast<std::size_t>(kindNumber)),
                                            m_mainWindow->editorContext(), m_mainWindow.get());
    });
}

ShutdownWarning &TocklyApplication::shutdownWarning()
{
    return madeWhenFirstAsked(m_shutdownWarning, [this] {
        return std::make_unique<ShutdownWarning>(m_mainWindow->notifyContext(), m_mainWindow.get());
    });
}

void TocklyApplication::startUpdateCheck()
{
    // After "完成" the end sequence runs, then the new program starts.
    madeWhenFirstAsked(m_updateCheck, [this] {
        return MakeUpdateCheck(
            UpdateSettings::Built(m_mainWindow->versionText(),
                                  QCoreApplication::applicationFilePath().toStdString(),
                                  [this](const std::filesystem::path &program) {
                                      if (m_mainWindow->endProgram())
                                          emit replacementReady(program);
                                  }),
            m_mainWindow.get());
    }).start();
}

void TocklyApplication::attachWindows()
{
    MainWindow *window = m_mainWindow.get();
    AttachedWindows windows;
    windows.note = m_note.get();
    windows.saveNote = [this] { m_note->save(); };
    windows.skinChooser = [this, window] {
        return &madeWhenFirstAsked(m_skinChooser, [this, window] {
            return std::make_unique<SkinChooser>(window->config(), *m_skinEngine, window);
        });
    };
    windows.systemSettings = [this, window] {
        return &madeWhenFirstAsked(m_systemSettings, [this, window] {
            return std::make_unique<SystemSettingsDialog>(window->config(), m_settings, *m_desktop.autostart, window);
        });
    };
    windows.feedback = [this, window] {
        return &madeWhenFirstAsked(m_feedback, [window] { return std::make_unique<FeedbackDialog>(window); });
    };
    windows.about = [this, window] {
        return &madeWhenFirstAsked(m_about, [window] {
            return std::make_unique<AboutDialog>([window] { return window->versionText(); }, window);
        });
    };
    windows.editor = [this](int kindNumber) { return &editor(kindNumber); };
    windows.shutdownWarning = [this] { return &shutdownWarning(); };
    windows.updateCheck = [this] { startUpdateCheck(); };
    windows.showWebPanel = [this](QWidget *host) { ShowNotifyWebPanel(host, m_programFolder, m_desktop.makeWebView); };
    window->attachWindows(windows);
}
