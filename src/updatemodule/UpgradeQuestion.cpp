/*
 * Builds the "系统升级" dialog: both versions in green, the history lines read-only, and Yes! and
 * Later wired to accept and reject. The checker reads that result from the dialog's finished
 * signal.
 */
#include "updatemodule/UpgradeQuestion.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *versionLine(const QString &caption, const QString &version, QWidget *parent)
{
    // The version is escaped because the label is rich text and the new version comes from the
    // server's file; the caption is inserted as it is.
    auto *line = new QLabel(caption + QStringLiteral("<span style=\"color: green;\">%1</span>").arg(version.toHtmlEscaped()),
                            parent);
    line->setTextFormat(Qt::RichText);
    return line;
}

}  // namespace

UpgradeQuestion::UpgradeQuestion(const QString &installedVersion, const QString &newVersion,
                                 const QStringList &history, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      historyBox(new QPlainTextEdit(history.join(QLatin1Char('\n')))),
      yesButton(new QPushButton(QStringLiteral("Yes!"))),
      laterButton(new QPushButton(QStringLiteral("Later")))
{
    setObjectName(QStringLiteral("UpgradeQuestion"));
    setWindowTitle(QStringLiteral("系统升级"));
    auto *layout = new QVBoxLayout(this);
    QLabel *installed = versionLine(QStringLiteral("您的本机版本为："), installedVersion, this);
    installed->setObjectName(QStringLiteral("installedLabel"));
    QLabel *offered = versionLine(QStringLiteral("请升级到："), newVersion, this);
    offered->setObjectName(QStringLiteral("newLabel"));
    layout->addWidget(installed);
    layout->addWidget(offered);
    auto *historyGroup = new QGroupBox(QStringLiteral("版本修改历史记录"), this);
    auto *historyLayout = new QVBoxLayout(historyGroup);
    historyBox->setReadOnly(true);
    // Tab moves the focus on instead of being typed, so the read-only box does not trap keyboard
    // users.
    historyBox->setTabChangesFocus(true);
    historyBox->setAccessibleName(historyGroup->title());
    historyBox->setFixedSize(320, 110);
    historyLayout->addWidget(historyBox);
    layout->addWidget(historyGroup);
    auto *question = new QLabel(QStringLiteral("是否确定要升级？"), this);
    QFont bold = question->font();
    bold.setBold(true);
    question->setFont(bold);
    layout->addWidget(question);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Yes! is the default, so Enter accepts the upgrade.
    yesButton->setDefault(true);
    buttons->addWidget(yesButton);
    buttons->addWidget(laterButton);
    layout->addLayout(buttons);
    // Closing the window with its frame button also rejects, which the checker treats like Later.
    connect(yesButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(laterButton, &QPushButton::clicked, this, &QDialog::reject);
}

UpgradeQuestion::~UpgradeQuestion() = default;
