#pragma once

// The shutdown warning "Tockly2011提醒你": the one window of the run that
// counts down sixty seconds before it starts the shutdown script, unless the
// user cancels ("取消关机"), hastens ("马上关机") or postpones ("延时").

#include <deque>
#include <string>

#include "notify/NotifyWindow.h"

class QTimer;

class TOffHintForm final : public NotifyWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TOffHintForm)

public:
    TOffHintForm(const NotifyContext &context, QWidget *parent);
    ~TOffHintForm() override;

    // A due shutdown: sLabel1 ttop ("[关机]" and the title), sLabel2 ttype " "
    // ttime, Edit1 the id, Edit2 the repetition code; the shutdown sound on
    // MediaPlayer1 when its file exists; the countdown from 61; shown modally
    // on top without waiting. While the warning is busy with an earlier
    // shutdown (shown, or counting unseen after its close button), the new one
    // waits and is warned of as soon as the earlier one is done: refreshing the
    // window would drop the earlier shutdown's answer, ignoring the new one
    // would lose it.
    void Warn(const std::string &ttop, const std::string &ttype, const std::string &ttime,
        const std::string &tid, const std::string &txh, const std::string &soundFile);

    // "如果 60 秒内你没有做出选择,系统将默认选择"立即关机"！"
    static QString CountdownText(int counter);

    int counter() const { return m_counter; }

    QTimer *const Timer1;  // the countdown, one tick per second

    void Timer1Timer();   // one countdown step
    void Button1Click();  // "取消关机"
    void Button2Click();  // "马上关机", also when the countdown runs out
    void Button3Click();  // "延时"

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Shutdown {
        std::string ttop, ttype, ttime, tid, txh, soundFile;
    };
    bool busy() const;
    void start(const Shutdown &shutdown);
    void stopCountdown();
    void warnNextWhenIdle();

    int m_counter{61};
    // The sound repeated while the warning is on screen; empty once silenced.
    std::string m_repeatedSound;
    std::deque<Shutdown> m_waiting;
};
