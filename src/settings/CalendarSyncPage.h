#pragma once

// The page "日历同步": the server's address, the user name and the password,
// the calendar found there, how often to sync, "立即同步", and the last round's
// moment and result. It shows what it is told and asks for what the user
// clicks; the sync itself is elsewhere (SyncScheduler).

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

signals:
    void setupRequested(const QString &address, const QString &user, const QString &password);
    void syncRequested();
    void intervalChosen(int minutes);

private:
    void onConnect();

    QLineEdit *m_addressEdit;
    QLineEdit *m_userEdit;
    QLineEdit *m_passwordEdit;
    QLabel *m_calendarLabel;
    QSpinBox *m_intervalChooser;
    QPushButton *m_connectButton;
    QPushButton *m_syncNowButton;
    QLabel *m_resultLabel;
};
