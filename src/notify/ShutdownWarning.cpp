#include "notify/ShutdownWarning.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/ScriptRunner.h"
#include "platform/SoundPlayer.h"
#include "scheduler/Snooze.h"
#include "store/TaskTable.h"

namespace {

constexpr int kClientHeight = 263;
constexpr int kCountdownStart = 61;
constexpr int kTickMs = 1000;

}  // namespace

ShutdownWarning::ShutdownWarning(const NotifyContext &context, QWidget *parent)
    : NotifyWindow(context, kClientHeight, {{"取消关机", "马上关机", "延时"}, {2, 1, 3}}, parent),
      cancelShutdownButton{answerButton(1)},
      shutdownNowButton{answerButton(2)},
      countdownTimer{new QTimer(this)}
{
    setObjectName(QStringLiteral("OffHintForm"));
    countdownTimer->setObjectName(QStringLiteral("Timer1"));
    countdownTimer->setInterval(kTickMs);
    countdownTimer->setTimerType(Qt::PreciseTimer);
    connect(countdownTimer, &QTimer::timeout, this, &ShutdownWarning::onCountdownStep);
    connect(cancelShutdownButton, &QPushButton::clicked, this, &ShutdownWarning::onCancelShutdown);
    connect(shutdownNowButton, &QPushButton::clicked, this, &ShutdownWarning::onShutdownNow);
    connect(snoozeButton, &QPushButton::clicked, this, &ShutdownWarning::onSnooze);
}

ShutdownWarning::~ShutdownWarning() = default;

void ShutdownWarning::warn(const tockly::Task &task, const std::string &soundFile)
{
    const Shutdown shutdown{task, soundFile};
    if (busy())
        m_waiting.push_back(shutdown);
    else
        start(shutdown);
}

QString ShutdownWarning::countdownText(int counter)
{
    return QStringLiteral("如果 %1 秒内你没有做出选择,系统将默认选择\"立即关机\"！").arg(counter);
}

void ShutdownWarning::onCountdownStep()
{
    --m_counter;
    if (m_counter < 0) {
        onShutdownNow();
        return;
    }
    memoLabel->setText(countdownText(m_counter));
    // The shutdown sound repeats until the warning is answered or silenced.
    platform::SoundPlayer &player = *context().reminderPlayer;
    if (!m_repeatedSound.empty() && player.stopped())
        player.play(QString::fromStdString(m_repeatedSound));
}

void ShutdownWarning::onCancelShutdown()
{
    context().reminderPlayer->close();
    stopCountdown();
    // A repeating shutdown stays active for its next time: nothing is written.
    if (!isOneTime()) {
        close();
        return;
    }
    if (!expireTask())
        return;
    close();
}

void ShutdownWarning::onShutdownNow()
{
    stopCountdown();
    context().reminderPlayer->close();
    // The expiry is committed before the script starts: the machine may be
    // off a moment later, and the task must not come due again at the next start.
    if (isOneTime() && expireTask())
        close();
    context().scriptRunner->StartShutdownScript();
}

void ShutdownWarning::onSnooze()
{
    stopCountdown();
    const auto copyAt = [this](const tockly::DateTime &moment) { return tockly::SnoozeCopy(task(), moment); };
    if (snooze(copyAt))
        close();
}

// Closing silences the warning. The countdown goes on unseen, and
// "马上关机" is still performed when it runs out.
void ShutdownWarning::closeEvent(QCloseEvent *event)
{
    context().reminderPlayer->close();
    m_repeatedSound.clear();
    NotifyWindow::closeEvent(event);
}

void ShutdownWarning::hideEvent(QHideEvent *event)
{
    NotifyWindow::hideEvent(event);
    warnNextWhenIdle();
}

bool ShutdownWarning::busy() const
{
    return isVisible() || m_counting;
}

// Showing a shutdown: filled, sound, counter 61, counting, shown.
void ShutdownWarning::start(const Shutdown &shutdown)
{
    fillTask(shutdown.task);
    m_repeatedSound = startSound(shutdown.soundFile) ? shutdown.soundFile : std::string();
    m_counter = kCountdownStart;
    memoLabel->setText(countdownText(m_counter));
    m_counting = true;
    if (context().startTimers)
        countdownTimer->start();
    showOnTop();
}

void ShutdownWarning::stopCountdown()
{
    m_counting = false;
    countdownTimer->stop();
    warnNextWhenIdle();
}

void ShutdownWarning::warnNextWhenIdle()
{
    // Later, not inside the close or tick that made the warning idle.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (busy() || m_waiting.empty())
                return;
            const Shutdown next = m_waiting.front();
            m_waiting.pop_front();
            start(next);
        },
        Qt::QueuedConnection);
}
