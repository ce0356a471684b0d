#pragma once

// "系统升级": the installed and the new version in green, the change history
// read-only, "是否确定要升级？" in bold, "Yes!" (default) and "Later".

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class UpgradeQuestion final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpgradeQuestion)

public:
    UpgradeQuestion(const QString &installedVersion, const QString &newVersion, const QStringList &history,
                    QWidget *parent = nullptr);
    ~UpgradeQuestion() override;

    QPlainTextEdit *const historyBox;
    QPushButton *const yesButton;
    QPushButton *const laterButton;
};
