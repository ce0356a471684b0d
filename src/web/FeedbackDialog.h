#pragma once

// "咨询反馈": an invitation to send opinions, the support mail address as a
// link that starts a new mail, and "在线咨询反馈", which opens the maker's
// feedback page in the default browser.

#include <QDialog>

class LinkLabel;
class QPushButton;

class FeedbackDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedbackDialog)

public:
    explicit FeedbackDialog(QWidget *parent = nullptr);
    ~FeedbackDialog() override;

    LinkLabel *const mailLink;
    QPushButton *const feedbackButton;
};
