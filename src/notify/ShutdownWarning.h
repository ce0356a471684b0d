#pragma once

// The shutdown warning "Tockly2011提醒你": the one window of the run that
// counts down sixty seconds before it starts the shutdown script, unless the
// user cancels ("取消关机"), hastens ("马上关机") or postpones ("延时").

#include <deque>
#include <string>

#include "notify/NotifyWindow.h"

class QPushButton;
class QTimer;

class ShutdownWarning final : public NotifyWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShutdownWarning)

public:
    ShutdownWarning(const NotifyContext &context, QWidget *parent);
    ~ShutdownWarning() override;

    // A due shutdown: its heading, date kind and due text; the shutdown sound on
    // reminderPlayer when its file exists; the countdown from 61; shown modally
    // on top without waiting. While the warning is busy with an earlier
    // shutdown (shown, or counting unseen after its close button), the new one
    // waits and is warned of as soon as the earlier one is done: refreshing the
    // window would drop the earlier shutdown's answer, ignoring the new one
    // would lose it.
    void warn(const tockly::Task &task, const std::string &soundFile);

    // "如果 60 秒内你没有做出选择,系统将默认选择"立即关机"！"
    static QString countdownText(int counter);

    int counter() const { return m_counter; }
    // True while a shutdown counts down, shown or unseen after its close button.
    bool counting() const { return m_counting; }

    QPushButton *const cancelShutdownButton;  // "取消关机"
    QPushButton *const shutdownNowButton;     // "马上关机"
    QTimer *const countdownTimer;             // the countdown, one tick per second

    void onCountdownStep();   // one countdown step
    void onCancelShutdown();  // "取消关机"
    void onShutdownNow();  // "马上关机", also when the countdown runs out
    void onSnooze();  // "延时"

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Shutdown {
        tockly::Task task;
        std::string soundFile;
    };
    bool busy() const;
    void start(const Shutdown &shutdown);
    void stopCountdown();
    void warnNextWhenIdle();

    int m_counter{61};
    bool m_counting{false};
    // The sound repeated while the warning is on screen; empty once silenced.
    std::string m_repeatedSound;
    std::deque<Shutdown> m_waiting;
};
