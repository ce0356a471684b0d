#include "engine/ReminderEngine.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "calendar/ItemMoments.h"
#include "config/ConfigError.h"
#include "config/StartupSettings.h"
#include "engine/TaskChangeWatch.h"
#include "platform/Clock.h"
#include "platform/SecondTimer.h"
#include "platform/SoundPlayer.h"
#include "platform/WakeAlarm.h"
#include "scheduler/StatusBarTexts.h"
#include "scheduler/TaskActions.h"
#include "scheduler/UnansweredReminders.h"
#include "scheduler/WakePlan.h"
#include "store/IntegerText.h"
#include "store/RingMomentTable.h"
#include "store/TaskKinds.h"
#include "store/TaskTable.h"

namespace {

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

// The UTC offset of the last run's last examined second; none when not kept
// (an earlier version wrote the second) or damaged.
std::optional<std::int64_t> StoredLastExaminedOffset(const tockly::ConfigFiles &config)
{
    try {
        return tockly::ReadInteger<std::int64_t>(config.read(tockly::keys::LastExaminedOffset));
    } catch (const tockly::ConversionError &) {
        return std::nullopt;
    }
}

// The first whole hour after `second`: when the hourly chime next sounds.
std::int64_t NextFullHour(std::int64_t second)
{
    return second - (second % 3600 + 3600) % 3600 + 3600;
}

}  // namespace

ReminderEngine::ReminderEngine(const EngineContext &context, QObject *parent)
    : QObject(parent),
      scanTimer(new platform::SecondTimer(*context.clock, this)),
      clockTimer(new platform::SecondTimer(*context.clock, this)),
      countdownTimer(new platform::SecondTimer(*context.clock, this)),
      m_context(context),
      m_config(context.programFolder),
      m_writes(new TaskWrites([this] { return table(); }, *context.clock, this)),
      m_changeWatch(new TaskChangeWatch(m_database, this))
{
    struct TimerRole {
        platform::SecondTimer *timer;
        const char *objectName;
        std::function<void()> tick;
    };
    for (const TimerRole &role : {TimerRole{scanTimer, "CheckTimer", [this] { onScanTick(); }},
                                  TimerRole{clockTimer, "Timer1", [this] { onClockTick(); }},
                                  TimerRole{countdownTimer, "Timerouttimer", [this] { emit countdownSecond(); }}}) {
        role.timer->setObjectName(QString::fromUtf8(role.objectName));
        connect(role.timer, &platform::SecondTimer::timeout, this, [this, tick = role.tick] { guarded(tick); });
    }
    connect(m_changeWatch, &TaskChangeWatch::changed, m_writes, &TaskWrites::writtenOutside);
    connect(m_writes, &TaskWrites::changed, this, &ReminderEngine::onTasksWritten);
    m_upcoming.setClock([this] { return clock().now(); });
    // Tasks added, changed, snoozed or expired while hidden may come due sooner.
    m_upcoming.addReloadListener([this] {
        m_unansweredCount = static_cast<int>(unansweredReminders().size());
        // A reminder made ready may have been changed or deleted, another may come due sooner.
        m_reminderAhead.Forget();
        prepareAhead();
        planWake();
        emit gridChanged();
    });
    m_database.setDatabaseFile(tockly::TaskTable::DatabaseFile(context.programFolder));
    try {
        m_database.Open();
    } catch (const std::exception &) {
        // Silent: the grid and the lists stay empty and the editors refuse to save.
    }
    if (tockly::TaskTable *open = table()) {
        try {
            m_unanswered = std::make_unique<tockly::UnansweredTable>(*open);
        } catch (const tockly::DatabaseError &) {
            // A table of a newer version, or none could be made: reminders
            // ring as before, only the unanswered ones are not kept.
        }
        try {
            reloadGrid();
        } catch (const std::exception &) {
            // Silent, as a database that does not open.
        }
    }
    m_changeWatch->start();
}

ReminderEngine::~ReminderEngine() = default;

void ReminderEngine::start()
{
    // What came due since the last run is listed; the scan goes on from this
    // second, however late its first tick comes.
    const tockly::DateTime beforeStart = tockly::AddSeconds(clock().now(), -1);
    guarded([&] { refreshItemMoments(clock().now()); });
    const std::int64_t offset = clock().utcOffset();
    const std::optional<tockly::DateTime> lastExamined = StoredLastExamined(m_config);
    findMissed(lastExamined, beforeStart, unansweredReminders());
    // A start in the hour the clocks went back: that hour rang before.
    const std::optional<std::int64_t> lastOffset = StoredLastExaminedOffset(m_config);
    if (lastExamined && lastOffset && tockly::ClocksWentBackSince(*lastExamined, *lastOffset, beforeStart, offset))
        m_scan.StartAfter(*lastExamined, *lastOffset);
    else
        m_scan.StartAfter(beforeStart, offset);
    keepLastExamined(true);
    if (startsTimers()) {
        for (platform::SecondTimer *timer : {scanTimer, clockTimer, countdownTimer})
            timer->start();
    }
}

tockly::TaskTable &ReminderEngine::openTable() const
{
    tockly::TaskTable *open = table();
    if (open == nullptr)
        throw tockly::DatabaseError("the task database " + m_database.databaseFile().string() + " is not open");
    return *open;
}

void ReminderEngine::reloadGrid()
{
    m_upcoming.Reload(openTable());
}

void ReminderEngine::lookForOutsideWrites()
{
    m_changeWatch->check();
}

void ReminderEngine::guarded(const std::function<void()> &tick)
{
    try {
        tick();
    } catch (const std::exception &error) {
        emit failed(QString::fromUtf8(error.what()));
    }
}

void ReminderEngine::onScanTick()
{
    // What another process wrote is in the grid before the scan acts on it.
    m_changeWatch->check();
    const tockly::ExaminedSeconds::Range skipped = m_scan.Tick(clock().now(), clock().utcOffset());
    if (!skipped.empty())
        findMissed(tockly::DateTimeFromSeconds(skipped.first - 1), tockly::DateTimeFromSeconds(skipped.last), {});
    keepLastExamined(false);
    prepareAhead();
}

void ReminderEngine::refreshItemMoments(const tockly::DateTime &now)
{
    m_itemMomentsDay = now.date;
    tockly::TaskTable *open = table();
    // Without a task that rings on its item there is nothing to refresh or reload.
    if (open == nullptr || !tockly::HasRingMomentTables(*open))
        return;
    // An item that does not read rings nowhere; its task stays listed.
    tockly::calendar::RefreshItemMoments(*open, now);
    reloadGrid();
}

void ReminderEngine::onClockTick()
{
    const tockly::DateTime now = clock().now();
    if (m_itemMomentsDay != now.date)
        refreshItemMoments(now);
    m_upcoming.ShowNextRings(now);
    if (const std::optional<int> hour = m_chime.Due(now, m_context.settings->hourlyChime)) {
        const std::filesystem::path file = tockly::HourlyChime::ChimeFile(m_context.programFolder, *hour);
        std::error_code error;
        // A missing chime file is passed over silently.
        if (std::filesystem::is_regular_file(file, error))
            m_context.chimePlayer->play(QString::fromStdString(file.string()));
    }
    // Asleep, nobody sees the status bar: its texts wait for the window to show.
    if (!m_sleeping)
        emitClockTexts(now);
}

void ReminderEngine::emitClockTexts(const tockly::DateTime &now)
{
    emit clockTexts(QString::fromStdString(tockly::ClockPanelText(now)),
                    QString::fromStdString(tockly::UptimePanelText(clock().tickCount())),
                    QString::fromStdString(tockly::TaskCountPanelText(upcomingCount(), unansweredCount())));
}

std::vector<std::optional<std::string>> ReminderEngine::timeLeft(const std::vector<tockly::CountdownRow> &rows)
{
    tockly::CountdownColumn::Update update = m_countdownColumn.Tick(rows, clock().now());
    for (const std::string &failure : update.newFailures)
        emit failed(QString::fromStdString(failure));
    return std::move(update.texts);
}

void ReminderEngine::onWake()
{
    guarded([this] {
        onScanTick();
        onClockTick();
    });
    planWake();
}

void ReminderEngine::planWake()
{
    if (!m_sleeping)
        return;
    const tockly::DateTime lastExamined = m_scan.LastExamined().value_or(clock().now());
    try {
        tockly::DateTime wake = tockly::NextWakeMoment(m_upcoming, lastExamined);
        if (const std::optional<tockly::DateTime> preparation = preparationWake(lastExamined))
            wake = std::min(wake, *preparation);
        m_context.wakeAlarm->ringAt(wake, [this] { onWake(); });
    } catch (const std::exception &error) {
        // Never asleep without an alarm: the timers tick on while hidden.
        wakeUp();
        emit failed(QString::fromStdString(error.what()));
    }
}

std::optional<tockly::DateTime> ReminderEngine::preparationWake(const tockly::DateTime &lastExamined)
{
    const std::int64_t last = tockly::SecondsFromDateTime(lastExamined);
    std::optional<std::int64_t> wake;
    const auto consider = [&wake, last](std::int64_t due) {
        // Inside the lead already: made ready at this wake.
        if (due - kPrepareSeconds > last)
            wake = std::min(wake.value_or(due - kPrepareSeconds), due - kPrepareSeconds);
    };
    if (const std::optional<tockly::DateTime> reminder = m_reminderAhead.Next(m_upcoming, lastExamined, kPrepareSeconds))
        consider(tockly::SecondsFromDateTime(*reminder));
    if (m_context.settings->hourlyChime)
        consider(NextFullHour(last));
    if (!wake)
        return std::nullopt;
    return tockly::DateTimeFromSeconds(*wake);
}

void ReminderEngine::prepareAhead()
{
    // Before start() nothing is examined yet: the first scan looks ahead.
    const std::optional<tockly::DateTime> last = m_scan.LastExamined();
    if (!last)
        return;
    const std::optional<tockly::DateTime> next = m_reminderAhead.Next(m_upcoming, *last, kPrepareSeconds);
    const bool soon
        = next && tockly::SecondsFromDateTime(*next) - tockly::SecondsFromDateTime(*last) <= kPrepareSeconds;
    if (soon && m_soonAnnounced != next) {
        m_soonAnnounced = next;
        emit reminderSoon();
    } else if (!soon && m_soonAnnounced) {
        m_soonAnnounced.reset();
        emit nothingDueSoon();
    }
    prepareChime(tockly::SecondsFromDateTime(*last));
}

void ReminderEngine::prepareChime(std::int64_t lastSecond)
{
    const std::int64_t nextHour = NextFullHour(lastSecond);
    const bool soon = m_context.settings->hourlyChime && nextHour - lastSecond <= kPrepareSeconds;
    if (soon && m_chimePrepared != nextHour) {
        m_chimePrepared = nextHour;
        const std::filesystem::path file = tockly::HourlyChime::ChimeFile(m_context.programFolder,
                                                                          tockly::DateTimeFromSeconds(nextHour).time.hour);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            m_context.chimePlayer->prepare(QString::fromStdString(file.string()));
    } else if (m_chimePrepared && (*m_chimePrepared < lastSecond || !m_context.settings->hourlyChime)) {
        // Played at its hour (the chime may come in the clock's tick just
        // after this one), or switched off before it.
        m_chimePrepared.reset();
        m_context.chimePlayer->releasePrepared();
    }
}

void ReminderEngine::wakeUp()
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

void ReminderEngine::windowShown()
{
    wakeUp();
    // What the ticks left alone while no window showed.
    guarded([this] {
        emitClockTexts(clock().now());
        emit countdownSecond();
    });
}

void ReminderEngine::windowHidden()
{
    if (m_sleeping)
        return;
    for (platform::SecondTimer *timer : {scanTimer, clockTimer, countdownTimer})
        timer->stop();
    m_sleeping = true;
    planWake();
}

void ReminderEngine::findMissed(const std::optional<tockly::DateTime> &lastExamined, const tockly::DateTime &until,
                                std::vector<tockly::MissedReminder> unanswered)
{
    // A row whose texts do not convert is left out: the scan reports it when it examines it.
    tockly::MissedReminders found = tockly::FindMissedReminders(m_upcoming, lastExamined, until);
    // A task both missed and unanswered is listed once, at its latest moment.
    std::erase_if(unanswered, [&found](const tockly::MissedReminder &reminder) {
        return std::ranges::any_of(found.reminders,
            [&reminder](const tockly::MissedReminder &missed) { return missed.task.id == reminder.task.id; });
    });
    found.reminders.insert(found.reminders.end(), unanswered.begin(), unanswered.end());
    std::ranges::stable_sort(found.reminders, std::ranges::greater{}, &tockly::MissedReminder::moment);
    if (!found.reminders.empty())
        emit missed(found.reminders);
}

std::vector<tockly::MissedReminder> ReminderEngine::unansweredReminders()
{
    if (!m_unanswered)
        return {};
    try {
        tockly::UnansweredReminders found = tockly::FindUnanswered(m_unanswered->marks(), m_upcoming);
        for (const std::int64_t id : found.answered)
            m_unanswered->forget(id);
        return std::move(found.reminders);
    } catch (const tockly::DatabaseError &) {
        // Silent: the marks stay for the next reload, the count as it was.
        return {};
    }
}

void ReminderEngine::keepLastExamined(bool now)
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
        m_config.write(tockly::keys::LastExaminedOffset, std::to_string(m_scan.LastExaminedOffset()));
    } catch (const tockly::ConfigError &) {
        // Silent: the next start then shows a little more, or nothing, as missed.
    }
}

void ReminderEngine::onTasksWritten(const TaskChange &change)
{
    try {
        reloadGrid();
    } catch (const tockly::DatabaseError &error) {
        // The write stands; the grid keeps its rows until the next change.
        if (!change.outside)
            emit failed(QString::fromUtf8(error.what()));
    }
}

void ReminderEngine::showReminder(const tockly::Task &task)
{
    // Marked before the popup shows: however it ends (its close button, the
    // program ended, a crash) the reminder is unanswered until "完成" or "延时".
    if (const std::optional<tockly::UnansweredMark> mark = tockly::MarkOfRinging(task, clock().now());
        mark && m_unanswered) {
        try {
            m_unanswered->mark(*mark);
            m_unansweredCount = static_cast<int>(unansweredReminders().size());
        } catch (const tockly::DatabaseError &) {
            // The popup shows all the same; only a later start would not list it.
        }
    }
    emit reminderDue(task);
}

void ReminderEngine::warnShutdown(const tockly::Task &task)
{
    emit shutdownDue(task);
}

void ReminderEngine::LaunchTaskProgram(const std::string &path, tockly::RunMode runMode)
{
    tockly::LaunchTaskProgram(path, runMode, *m_context.programStarter);
}

void ReminderEngine::ExpireTask(std::int64_t id)
{
    // A failure is silent: the task stays active.
    m_writes->expire(id, tockly::TaskKind::Program);
}

void ReminderEngine::ReportScanError(const std::string &message)
{
    emit failed(QString::fromStdString(message));
}
