#pragma once

// The page "日历同步": the server's address, the user name and the password,
// the calendar found there, how often to sync, "立即同步", and the last round's
// moment and result. It shows what it is told and asks for what the user
// clicks; the sync itself is elsewhere (SyncScheduler). Two questions come up
// on the page itself, never as a box that would stop a round's report: to
// make a calendar when the account has none, and what to do when the server
// lost more of the tasks than a round deletes unasked.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CalendarSyncPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CalendarSyncPage)

public:
    explicit CalendarSyncPage(QWidget *parent = nullptr);
    ~CalendarSyncPage() override;

    void showAccount(const QString &calendar, const QString &user, int intervalMinutes);
    // "同步完成：…" or "同步失败：…", with the moment of the round.
    void showResult(const QString &moment, const QString &line);
    // While a round or a setup runs, the buttons wait.
    void setBusy(bool busy);
    // The account holds no calendar for events (the result says so): offers to make one.
    void offerNewCalendar();
    // A round held deletions back (the result says why): asks whether to
    // delete them here or send the tasks back.
    void askAboutDeletions();

signals:
    void setupRequested(const QString &address, const QString &user, const QString &password);
    void syncRequested();
    void intervalChosen(int minutes);
    void makeCalendarRequested();
    void deletionsAnswered(bool accept);

private:
    void onConnect();
    void ask(const QString &question, QPushButton *yes, QPushButton *no);
    void closeQuestion();

    QLineEdit *m_addressEdit;
    QLineEdit *m_userEdit;
    QLineEdit *m_passwordEdit;
    QLabel *m_calendarLabel;
    QSpinBox *m_intervalChooser;
    QPushButton *m_connectButton;
    QPushButton *m_syncNowButton;
    QLabel *m_resultLabel;
    QLabel *m_questionLabel;
    QPushButton *m_makeCalendarButton;
    QPushButton *m_acceptDeletionsButton;
    QPushButton *m_sendBackButton;
};
