#pragma once

// "升级更新", on top of every window: the current file (its source, size,
// transfer rate, time left and progress) and all files with their own
// progress; "完成" once everything is in place, and "取消".

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class UpgradeProgress final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpgradeProgress)

public:
    UpgradeProgress(const QString &source, qint64 size, QWidget *parent = nullptr);
    ~UpgradeProgress() override;

    // Bytes received of the current (and only) file.
    void received(qint64 bytes);
    // Everything is in place: "完成" is enabled, "取消" no longer.
    void complete();

    QProgressBar *const fileBar;
    QProgressBar *const totalBar;
    QPushButton *const finishButton;
    QPushButton *const cancelButton;

private:
    QLabel *const m_rate;
    QLabel *const m_timeLeft;
    const qint64 m_size;
    QElapsedTimer m_elapsed;
};
