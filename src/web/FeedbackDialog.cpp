/*
 * Builds the feedback dialog from a fixed invitation text, the support mail link placed right
 * under it, and a button in the bottom-right corner. The link starts a new mail to its caption,
 * and the button opens the feedback page.
 */
#include "web/FeedbackDialog.h"

#include <QLabel>
#include <QPushButton>

#include "web/LinkLabel.h"
#include "web/SiteAddresses.h"

namespace {

constexpr const char *kInvitation = "您的意见和建议，是软件前进的动力！\n\n欢迎您提出宝贵意见和建议！\n\n"
                                    "您留下的每个字都将被用来改善我们的服务。\n\n您也可以与我们的客服邮箱联系：";
constexpr int kLeft = 24;
constexpr int kTop = 14;

}  // namespace

FeedbackDialog::FeedbackDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      mailLink(new LinkLabel(SiteAddresses::supportMail(), this)),
      feedbackButton(new QPushButton(QStringLiteral("在线咨询反馈"), this))
{
    setObjectName(QStringLiteral("ServerForm"));
    setWindowTitle(QStringLiteral("咨询反馈"));
    setFixedSize(340, 185);
    auto *invitation = new QLabel(QString::fromUtf8(kInvitation), this);
    invitation->setObjectName(QStringLiteral("invitationLabel"));
    invitation->move(kLeft, kTop);
    invitation->adjustSize();
    mailLink->setObjectName(QStringLiteral("sWebLabel1"));
    // The invitation is sized first, so its height puts the link 2 px below its last line.
    mailLink->move(kLeft, kTop + invitation->height() + 2);
    feedbackButton->setObjectName(QStringLiteral("Button1"));
    // The right edge is at 232 + 92 = 324, 16 px in from 340; the bottom is at 150 + 25 = 175, 10
    // px above 185.
    feedbackButton->setGeometry(232, 150, 92, 25);
    connect(mailLink, &LinkLabel::clicked, this, [this] { LinkLabel::openMail(mailLink->text()); });
    connect(feedbackButton, &QPushButton::clicked, this, [] { LinkLabel::openAddress(SiteAddresses::feedbackPage()); });
}

FeedbackDialog::~FeedbackDialog() = default;
