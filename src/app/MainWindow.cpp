#include "app/MainWindow.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "app/AppPictures.h"
#include "app/StandardErrorBox.h"
#include "app/TaskChangeWatch.h"
#include "app/TaskDatabase.h"
#include "app/TaskListModel.h"
#include "config/DataFolder.h"
#include "editors/TaskEditor.h"
#include "notify/MissedRemindersWindow.h"
#include "notify/ReminderPopup.h"
#include "notify/ShutdownWarning.h"
#include "platform/Clock.h"
#include "platform/SecondTimer.h"
#include "platform/ProcessKiller.h"
#include "platform/SoundPlayer.h"
#include "platform/TrayIcon.h"
#include "platform/WakeAlarm.h"
#include "scheduler/CountdownColumn.h"
#include "scheduler/MissedReminders.h"
#include "scheduler/StatusBarTexts.h"
#include "scheduler/TaskActions.h"
#include "scheduler/WakePlan.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "web/LinkLabel.h"
#include "web/SiteAddresses.h"

namespace {

// The version record compiled into the program.
constexpr const char *kVersionRecord = TOCKLY_VERSION;

// The executable name whose processes the end sequence ends.
constexpr const char *kExecutableName = "Zentick.exe";

const QString kBalloonTitle = QStringLiteral("提示信息");
const QString kBalloonText = QStringLiteral("程序在继续运行，双击图标显示主界面");

// The kind lists the timers and the dispatcher touch, by kind number.
constexpr int kProgramKind = tockly::KindNumber(tockly::TaskKind::Program);
constexpr int kCountdownKind = tockly::KindNumber(tockly::TaskKind::Countdown);
// The countdown list's column of the time left, bound to no field.
constexpr int kTimeLeftColumn = 3;

// How often the last examined second is written while the program runs: a
// start after a crash shows at most this much again.
constexpr std::int64_t kKeepExaminedSeconds = 60;

// The last examined second of the last run; none on a first start, or when
// the text was damaged: then nothing is looked at.
std::optional<tockly::DateTime> StoredLastExamined(const tockly::ConfigFiles &config)
{
    const std::string text = config.read(tockly::keys::LastExamined);
    if (text.empty())
        return std::nullopt;
    try {
        return tockly::ReadDateTime(text);
    } catch (const tockly::ConversionError &) {
        return std::nullopt;
    }
}

// How long after the first paint the first showing's other windows come.
constexpr int kAfterFirstPaint = 50;

}  // namespace

MainWindow::MainWindow(const MainWindowContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      pages(new QTabWidget(this)),
      upcomingView(new QTableView(this)),
      mainMenuButton(new QPushButton(QStringLiteral("主菜单"), this)),
      mainMenu(new QMenu(this)),
      trayMenu(new QMenu(this)),
      statusBar(new QStatusBar(this)),
      scanTimer(new platform::SecondTimer(*context.clock, this)),
      clockTimer(new platform::SecondTimer(*context.clock, this)),
      countdownTimer(new platform::SecondTimer(*context.clock, this)),
      returnTimer(new QTimer(this)),
      m_context(context),
      m_config(context.programFolder),
      m_errorBox(std::make_unique<StandardErrorBox>(*context.clock, this)),
      m_changeWatch(new TaskChangeWatch(*context.database, this)),
      m_layout(*this)
{
    connect(m_changeWatch, &TaskChangeWatch::changed, this, &MainWindow::reloadChangedTasks);
    // The icon itself shows once the window is on the screen.
    m_context.trayIcon->setup(TrayPicture(), QStringLiteral("Tockly2011"), trayMenu,
                              [this] { restoreFromTray(); });
    // Tasks added, changed, snoozed or expired while hidden may come due sooner.
    m_upcoming.addReloadListener([this] { planWake(); });
    initialise();
}

MainWindow::~MainWindow()
{
    // The pages' views go before the upcoming grid they show: a shown view
    // still asks its model for headers while it is taken down.
    delete pages;
}

void MainWindow::initialise()
{
    pages->setCurrentIndex(0);
    m_versionText = GetBuildInfo(kVersionRecord);
    // No grid shows a selected row until the user clicks one (the kind
    // pages' grids are made when their pages are first opened).
    upcomingView->setCurrentIndex({});
    // MainWindowWebPanels starts the web panels; main hands m_settings.style
    // to the skin engine.
    m_settings = tockly::ReadStartupSettings(m_config);
    m_context.database->setDatabaseFile(tockly::TaskTable::DatabaseFile(m_context.programFolder));
    try {
        m_context.database->Open();
        AddMaingrid();
        for (const tockly::KindDescriptor &kind : tockly::kTaskKinds)
            reloadKindList(0, tockly::KindNumber(kind.kind));
    } catch (const std::exception &) {
        // Silent: the lists stay empty and the editors refuse to save.
    }
    m_changeWatch->start();
    // What came due since the last run is listed; the scan goes on from this
    // second, however late its first tick comes.
    const tockly::DateTime beforeStart = tockly::AddSeconds(clock().now(), -1);
    showMissed(StoredLastExamined(m_config), beforeStart);
    m_scan.StartAfter(beforeStart);
    keepLastExamined(true);
}

// The due-task scan: every second since the last tick, each once; what a
// forward jump of the clock passed over is listed as missed.
void MainWindow::onScanTick()
{
    // What another process wrote is in the grid before the scan acts on it.
    m_changeWatch->check();
    const tockly::ExaminedSeconds::Range skipped = m_scan.Tick(clock().now());
    if (!skipped.empty())
        showMissed(tockly::DateTimeFromSeconds(skipped.first - 1), tockly::DateTimeFromSeconds(skipped.last));
    keepLastExamined(false);
}

void MainWindow::onWake()
{
    m_errorBox->guard([this] {
        onScanTick();
        onClockTick();
    });
    planWake();
}

void MainWindow::planWake()
{
    if (!m_sleeping)
        return;
    const tockly::DateTime lastExamined = m_scan.LastExamined().value_or(clock().now());
    try {
        m_context.wakeAlarm->ringAt(tockly::NextWakeMoment(m_upcoming, lastExamined), [this] { onWake(); });
    } catch (const std::exception &error) {
        // Never asleep without an alarm: the timers tick on while hidden.
        wakeUp();
        m_errorBox->show(QString::fromStdString(error.what()));
    }
}

void MainWindow::wakeUp()
{
    if (!m_sleeping)
        return;
    m_sleeping = false;
    m_context.wakeAlarm->cancel();
    if (startsTimers()) {
        for (platform::SecondTimer *timer : {scanTimer, clockTimer, countdownTimer})
            timer->start();
    }
}

void MainWindow::showMissed(const std::optional<tockly::DateTime> &lastExamined, const tockly::DateTime &until)
{
    // A row whose texts do not convert is left out: the scan reports it when it examines it.
    const tockly::MissedReminders missed = tockly::FindMissedReminders(m_upcoming, lastExamined, until);
    if (missed.reminders.empty())
        return;
    if (m_missedReminders == nullptr)
        m_missedReminders = new MissedRemindersWindow(notifyContext(), this);
    m_missedReminders->add(missed.reminders, m_settings.reminderSound);
}

void MainWindow::keepLastExamined(bool now)
{
    const std::optional<tockly::DateTime> examined = m_scan.LastExamined();
    if (!examined)
        return;
    const std::int64_t second = tockly::SecondsFromDateTime(*examined);
    // A clock set back is followed at once: a later stored second would hide what comes due before it.
    if (!now && m_keptSecond && second >= *m_keptSecond && second - *m_keptSecond < kKeepExaminedSeconds)
        return;
    // A failed write is not tried again before the next minute.
    m_keptSecond = second;
    try {
        m_config.write(tockly::keys::LastExamined, tockly::FormatDateTime(*examined));
    } catch (const tockly::ConfigError &) {
        // Silent: the next start then shows a little more, or nothing, as missed.
    }
}

// The hourly chime, and the status bar while someone can see it.
void MainWindow::onClockTick()
{
    const tockly::DateTime now = clock().now();
    if (const std::optional<int> hour = m_chime.Due(now, m_settings.hourlyChime)) {
        const std::filesystem::path file = tockly::HourlyChime::ChimeFile(m_context.programFolder, *hour);
        std::error_code error;
        // A missing chime file is passed over silently.
        if (std::filesystem::is_regular_file(file, error)) {
            chimePlayer().close();
            chimePlayer().play(QString::fromStdString(file.string()));
        }
    }
    // Hidden in the tray nothing is repainted; showing the window brings the texts up to date.
    if (isVisible())
        updateStatusBar(now);
}

void MainWindow::updateStatusBar(const tockly::DateTime &now)
{
    setStatusPanel(0, QString::fromStdString(tockly::ClockPanelText(now)));
    setStatusPanel(2, QString::fromStdString(tockly::TaskCountPanelText(UpcomingCount())));
    setStatusPanel(1, QString::fromStdString(tockly::UptimePanelText(clock().tickCount())));
}

// The time left of every countdown, while someone can see it. A row whose
// texts do not convert keeps its text, the rows after it are still updated,
// and its failure shows once.
void MainWindow::onCountdownTick()
{
    if (!isVisible())
        return;
    TaskListModel &countdowns = kindList(kCountdownKind);
    std::vector<tockly::CountdownRow> rows;
    for (int row = 0; row < countdowns.rowCount(); ++row) {
        const tockly::TaskRecord &task = countdowns.record(row);
        rows.push_back({task.tasktime, task.tasktimetype, task.xhtype, task.tasktemptime});
    }
    const tockly::CountdownColumn::Update update = m_countdownColumn.Tick(rows, clock().now());
    for (std::size_t row = 0; row < update.texts.size(); ++row) {
        if (const std::optional<std::string> &timeLeft = update.texts[row])
            countdowns.setUnboundText(static_cast<int>(row), kTimeLeftColumn, QString::fromStdString(*timeLeft));
    }
    for (const std::string &failure : update.newFailures)
        m_errorBox->show(QString::fromStdString(failure));
}

// Started when the web-navigation page is chosen: back to "首页" at once.
void MainWindow::onReturnToFirstPage()
{
    returnTimer->stop();
    pages->setCurrentIndex(0);
}

void MainWindow::showReminder(const tockly::Task &task)
{
    // A new popup for every reminder; it destroys itself when it closes.
    auto *popup = new ReminderPopup(notifyContext(), this);
    popup->fill(task);
    popup->showReminder(m_settings.reminderSound);
}

void MainWindow::warnShutdown(const tockly::Task &task)
{
    // The one warning of the run; a shutdown due while it is busy waits its turn there.
    if (ShutdownWarning *warning = m_windows.shutdownWarning ? m_windows.shutdownWarning() : nullptr)
        warning->warn(task, m_settings.shutdownSound);
}

void MainWindow::LaunchTaskProgram(const std::string &path, const std::string &showMode)
{
    tockly::LaunchTaskProgram(path, showMode, *m_context.programStarter);
}

void MainWindow::ExpireTask(const std::string &id)
{
    if (tockly::ExpireTask(table(), m_upcoming, id))
        reopenKindListQuietly(kProgramKind);
}

void MainWindow::reloadChangedTasks()
{
    try {
        AddMaingrid();
    } catch (const tockly::DatabaseError &) {
        // Silent as at start: the grid keeps its rows until the next change or edit.
    }
    for (const tockly::KindDescriptor &kind : tockly::kTaskKinds)
        reopenKindListQuietly(tockly::KindNumber(kind.kind));
}

void MainWindow::reopenKindListQuietly(int kindNumber)
{
    try {
        reopenKindList(kindNumber);
    } catch (const tockly::DatabaseError &) {
        // Silent like the write before it: the list shows the change at its next reload.
    }
}

void MainWindow::ReportScanError(const std::string &message)
{
    m_errorBox->show(QString::fromStdString(message));
}

void MainWindow::attachWindows(const AttachedWindows &windows)
{
    m_windows = windows;
}

TaskEditor *MainWindow::editor(int kindNumber) const
{
    return m_windows.editor ? m_windows.editor(kindNumber) : nullptr;
}

EditorContext MainWindow::editorContext()
{
    EditorContext context;
    context.table = [this] { return table(); };
    context.grid = &m_upcoming;
    context.reloadKindList = [this](int status, int kindNumber) { reloadKindList(status, kindNumber); };
    context.reopenKindList = [this](int kindNumber) { reopenKindList(kindNumber); };
    context.config = &m_config;
    context.clock = m_context.clock;
    context.reminderPlayer = m_context.reminderPlayer;
    context.reminderSound = &m_settings.reminderSound;
    return context;
}

NotifyContext MainWindow::notifyContext()
{
    NotifyContext context;
    context.table = [this] { return table(); };
    context.grid = &m_upcoming;
    context.reopenKindList = [this](int kindNumber) { reopenKindListQuietly(kindNumber); };
    context.clock = m_context.clock;
    context.reminderPlayer = m_context.reminderPlayer;
    context.editor = [this](int kindNumber) { return editor(kindNumber); };
    context.scriptRunner = m_context.scriptRunner;
    context.startTimers = m_context.startTimers;
    context.showWebPanel = [this](QWidget *host) {
        if (m_windows.showWebPanel)
            m_windows.showWebPanel(host);
    };
    return context;
}

QString MainWindow::GetBuildInfo(const char *versionRecord)
{
    const QString none = QStringLiteral("0.0.0.0");
    if (versionRecord == nullptr)
        return none;
    // Major and minor are the upper and lower 16 bits of the version's most
    // significant 32 bits; release and build are not shown.
    const QStringList numbers = QString::fromLatin1(versionRecord).split(QLatin1Char('.'));
    bool majorRead = false;
    bool minorRead = false;
    const uint major = numbers.value(0).toUInt(&majorRead);
    const uint minor = numbers.value(1).toUInt(&minorRead);
    if (!majorRead || !minorRead || major > 0xFFFF || minor > 0xFFFF)
        return none;
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

tockly::TaskTable *MainWindow::table() const
{
    return m_context.database->table();
}

tockly::TaskTable &MainWindow::openTable() const
{
    tockly::TaskTable *open = table();
    if (open == nullptr)
        throw tockly::DatabaseError("the task database " + m_context.database->databaseFile().string()
                                    + " is not open");
    return *open;
}

void MainWindow::AddMaingrid()
{
    m_upcoming.AddMaingrid(openTable());
}

void MainWindow::reloadKindList(int stype, int tasktype)
{
    if (tasktype < 0 || tasktype >= static_cast<int>(m_listStatus.size()))
        return;
    m_listStatus[static_cast<std::size_t>(tasktype)] = stype;
    m_layout.kindList(tasktype).setRecords(openTable().KindList(stype, tasktype));
    m_layout.updateRowButtons(tasktype);
}

void MainWindow::reopenKindList(int kindNumber)
{
    if (kindNumber < 0 || kindNumber >= static_cast<int>(m_listStatus.size()))
        return;
    const int status = m_listStatus[static_cast<std::size_t>(kindNumber)];
    m_layout.kindList(kindNumber).setRecords(openTable().KindList(status, kindNumber));
}

TaskListModel &MainWindow::kindList(int kindNumber) const
{
    return m_layout.kindList(kindNumber);
}

int MainWindow::currentRow(int kindNumber) const
{
    const MainWindowLayout::KindPage *page = m_layout.kindPage(kindNumber);
    const QModelIndex current = page != nullptr ? page->grid->currentIndex() : QModelIndex();
    return current.isValid() ? current.row() : 0;
}

void MainWindow::setStatusPanel(int panel, const QString &text)
{
    m_layout.statusPanel(panel)->setText(text);
}

void MainWindow::statusChosen(int kindNumber, int item)
{
    if (item < 0)
        return;
    m_errorBox->guard([this, kindNumber, item] {
        reloadKindList(item, kindNumber);
        // Expired tasks are only looked at: no "新建" there. The quick-create buttons stay.
        if (const MainWindowLayout::KindPage *page = m_layout.kindPage(kindNumber))
            page->add->setEnabled(item == 0);
    });
}

void MainWindow::addTask(int kindNumber)
{
    TaskEditor *editor = this->editor(kindNumber);
    if (editor == nullptr)
        return;
    editor->prepareNew();
    editor->exec();
}

void MainWindow::changeTask(int kindNumber)
{
    const TaskListModel &list = m_layout.kindList(kindNumber);
    TaskEditor *editor = this->editor(kindNumber);
    if (list.rowCount() == 0 || editor == nullptr)
        return;
    const tockly::Task task = tockly::TaskFromRecord(list.record(currentRow(kindNumber)));
    bool loaded = false;
    // A stored field that does not convert ends the handler: no editor is shown.
    m_errorBox->guard([editor, &task, &loaded] {
        editor->loadForChange(task);
        loaded = true;
    });
    if (loaded)
        editor->exec();
}

void MainWindow::deleteTask(int kindNumber)
{
    m_errorBox->guard([this, kindNumber] {
        const TaskListModel &list = m_layout.kindList(kindNumber);
        if (list.rowCount() == 0)
            return;
        openTable().Delete(list.record(currentRow(kindNumber)).id);
        reopenKindList(kindNumber);
        AddMaingrid();
    });
}

void MainWindow::showNote()
{
    if (m_windows.note == nullptr)
        return;
    m_windows.note->show();
    m_windows.note->raise();
}

void MainWindow::openMainMenu()
{
    mainMenu->popup(QCursor::pos() + QPoint(-100, 20));
}

void MainWindow::showModal(const std::function<QDialog *()> &dialog)
{
    if (!dialog)
        return;
    if (QDialog *window = dialog())
        window->exec();
}

void MainWindow::openSkinChooser()
{
    showModal(m_windows.skinChooser);
}

void MainWindow::openSystemSettings()
{
    showModal(m_windows.systemSettings);
}

void MainWindow::openCalendarSync()
{
    QWidget *page = m_windows.calendarSync ? m_windows.calendarSync() : nullptr;
    if (page == nullptr)
        return;
    page->show();
    page->raise();
    page->activateWindow();
}

void MainWindow::openFeedback()
{
    showModal(m_windows.feedback);
}

void MainWindow::openAbout()
{
    showModal(m_windows.about);
}

void MainWindow::openSiteHome()
{
    LinkLabel::openAddress(SiteAddresses::home());
}

void MainWindow::checkForUpdate()
{
    if (m_windows.updateCheck)
        m_windows.updateCheck();
}

void MainWindow::onNavigationPageShown()
{
    LinkLabel::openAddress(SiteAddresses::tools());
    returnTimer->start();
}

void MainWindow::quitAtOnce()
{
    // Leaves at once: the note is not saved and no process is ended by name.
    keepLastExamined(true);
    m_context.endEventLoop();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    wakeUp();
    // What the ticks left alone while the window was hidden.
    m_errorBox->guard([this] {
        updateStatusBar(clock().now());
        onCountdownTick();
    });
}

// Hidden in the tray nobody sees the clock or the countdowns: no tick every
// second, the scan and the chime wake only when a second needs them. A
// minimised window stays visible to Qt and keeps its timers.
void MainWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (isVisible() || m_sleeping)
        return;
    for (platform::SecondTimer *timer : {scanTimer, clockTimer, countdownTimer})
        timer->stop();
    m_sleeping = true;
    planWake();
}

// What the first showing brings comes after the window's first paint has
// reached the screen: the tray icon and the note would delay it. The paint
// goes out when the event loop next waits, so not at once.
void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        QTimer::singleShot(kAfterFirstPaint, this, &MainWindow::onFirstShow);
    }
}

void MainWindow::onFirstShow()
{
    if (m_shown)
        return;
    m_context.trayIcon->show();
    if (m_windows.note != nullptr)
        m_windows.note->show();
    if (clock().now().date.day == 1 && m_windows.updateCheck)
        m_windows.updateCheck();
    m_shown = true;
}

void MainWindow::restoreFromTray()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool MainWindow::systemCommand(int command)
{
    if (command == kMinimizeCommand) {
        hideToTray();
        return true;
    }
    if (command == kCloseCommand) {
        if (m_settings.closeExits)
            endProgram();
        else
            hideToTray();
        return true;
    }
    return false;
}

void MainWindow::hideToTray()
{
    if (!m_context.trayIcon->available()) {
        // Without a notification area there is no icon to come back by, so a
        // hidden window would be lost: minimise to the taskbar instead.
        if (!isMinimized())
            showMinimized();
        return;
    }
    // A hidden window has no taskbar button; the tray icon is the way back.
    m_context.trayIcon->show();
    hide();
    m_context.trayIcon->showBalloon(kBalloonTitle, kBalloonText);
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window system has minimised the window already; take it on to the tray.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_context.trayIcon->available())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && isVisible())
                systemCommand(kMinimizeCommand);
        });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The close command never just closes: it ends the program or hides to the tray.
    event->ignore();
    systemCommand(kCloseCommand);
}

bool MainWindow::endProgram()
{
    bool noteSaved = false;
    m_errorBox->guard([this, &noteSaved] {
        if (m_windows.saveNote)
            m_windows.saveNote();
        noteSaved = true;
    });
    if (!noteSaved)
        return false;
    keepLastExamined(true);
    m_context.trayIcon->hide();
    // Only copies on this data folder (normally none: one program runs per
    // data folder); a copy working on another folder runs on.
    try {
        m_context.processKiller->EndProcessesByName(kExecutableName, tockly::DataFolder(m_context.programFolder));
    } catch (const tockly::ConfigError &) {
        // No data folder can be named: no copy can be working on it.
    }
    // The own process ends last, by leaving the event loop.
    hide();
    m_context.endEventLoop();
    return true;
}
