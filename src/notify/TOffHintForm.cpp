#include "notify/TOffHintForm.h"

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
constexpr int kShutdownKindNumber = 3;

}  // namespace

TOffHintForm::TOffHintForm(const NotifyContext &context, QWidget *parent)
    : NotifyWindow(context, kClientHeight, {{"取消关机", "马上关机", "延时"}, {2, 1, 3}}, parent),
      Timer1{new QTimer(this)}
{
    setObjectName(QStringLiteral("OffHintForm"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TOffHintForm::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &TOffHintForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOffHintForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOffHintForm::Button3Click);
}

TOffHintForm::~TOffHintForm() = default;

void TOffHintForm::Warn(const std::string &ttop, const std::string &ttype, const std::string &ttime,
    const std::string &tid, const std::string &txh, const std::string &soundFile)
{
    const Shutdown shutdown{ttop, ttype, ttime, tid, txh, soundFile};
    if (busy())
        m_waiting.push_back(shutdown);
    else
        start(shutdown);
}

QString TOffHintForm::CountdownText(int counter)
{
    return QStringLiteral("如果 %1 秒内你没有做出选择,系统将默认选择\"立即关机\"！").arg(counter);
}

void TOffHintForm::Timer1Timer()
{
    --m_counter;
    if (m_counter < 0) {
        Button2Click();
        return;
    }
    sLabel3->setText(CountdownText(m_counter));
    // The shutdown sound repeats until the warning is answered or silenced.
    platform::SoundPlayer &player = *context().mediaPlayer1;
    if (!m_repeatedSound.empty() && player.stopped())
        player.play(QString::fromStdString(m_repeatedSound));
}

void TOffHintForm::Button1Click()
{
    context().mediaPlayer1->close();
    stopCountdown();
    // A repeating shutdown stays active for its next time: nothing is written.
    if (!isOneTime()) {
        close();
        return;
    }
    if (!expireTask())
        return;
    context().reopenKindList(kShutdownKindNumber);
    close();
}

void TOffHintForm::Button2Click()
{
    stopCountdown();
    context().mediaPlayer1->close();
    // The expiry is committed before the script starts: the machine may be
    // off a moment later, and the task must not come due again at the next start.
    if (isOneTime() && expireTask()) {
        context().reopenKindList(kShutdownKindNumber);
        close();
    }
    context().scriptRunner->StartShutdownScript();
}

void TOffHintForm::Button3Click()
{
    stopCountdown();
    const auto copyAt = [this](const tockly::DateTime &moment) {
        return tockly::ShutdownSnoozeCopy(title(), moment);
    };
    if (snooze(copyAt, &tockly::TaskTable::InsertShutdown))
        close();
}

// FormClose: silences the warning. The countdown goes on unseen, and
// "马上关机" is still performed when it runs out.
void TOffHintForm::closeEvent(QCloseEvent *event)
{
    context().mediaPlayer1->close();
    m_repeatedSound.clear();
    NotifyWindow::closeEvent(event);
}

void TOffHintForm::hideEvent(QHideEvent *event)
{
    NotifyWindow::hideEvent(event);
    warnNextWhenIdle();
}

bool TOffHintForm::busy() const
{
    return isVisible() || Timer1->isActive();
}

// FormShow and the dispatcher's part: filled, sound, counter 61, Timer1 on, shown.
void TOffHintForm::start(const Shutdown &shutdown)
{
    fillTask(shutdown.ttop, shutdown.ttype, shutdown.ttime, shutdown.tid, shutdown.txh);
    m_repeatedSound = startSound(shutdown.soundFile) ? shutdown.soundFile : std::string();
    m_counter = kCountdownStart;
    sLabel3->setText(CountdownText(m_counter));
    Timer1->start();
    showOnTop();
}

void TOffHintForm::stopCountdown()
{
    Timer1->stop();
    warnNextWhenIdle();
}

void TOffHintForm::warnNextWhenIdle()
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
