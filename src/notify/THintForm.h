#pragma once

// The reminder popup "Tockly2011提醒你" of a schedule reminder, an alarm or a
// countdown: a new one for every reminder, several open at once, each
// destroyed when it closes. Answers: "完成", "修改", "延时".

#include <string>

#include "notify/NotifyWindow.h"

class THintForm final : public NotifyWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THintForm)

public:
    THintForm(const NotifyContext &context, QWidget *parent);

    // The task, as the due-task dispatcher gives it: sLabel1 ttop ("[闹钟]"
    // and the title), sLabel2 ttype " " ttime, sLabel3 the memo, Edit1 the
    // id, Edit2 the repetition code.
    void Fill(const std::string &ttop, const std::string &ttype, const std::string &ttime,
        const std::string &tmemo, const std::string &tid, const std::string &txh);

    // Starts the reminder sound on MediaPlayer1 when its file exists, then
    // shows the popup modally on top without waiting for it.
    void ShowReminder(const std::string &soundFile);

    void Button1Click();  // "完成"
    void Button2Click();  // "修改"
    void Button3Click();  // "延时"
};
