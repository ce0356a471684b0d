#include "notify/NotifyWindow.h"

#include <filesystem>
#include <system_error>

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/TaskWrites.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SoundPlayer.h"
#include "platform/Utf8Text.h"
#include "scheduler/Snooze.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"

namespace {

constexpr int kClientWidth = 484;
constexpr int kWebPanelWidth = 468;
constexpr int kWebPanelHeight = 60;

using platform::FromUtf8;

const QString kSnoozeFailed = QStringLiteral("无法保存延时，本提醒仍然有效：%1");
const QString kNoDatabase = QStringLiteral("数据库连接失败!");

QLabel *newLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton *newButton(QWidget *parent, const char *name, std::string_view caption)
{
    auto *button = new QPushButton(FromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // The window never takes the focus; Enter must not answer for the user.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

NotifyWindow::NotifyWindow(const NotifyContext &context, int clientHeight, const Answers &answers, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      headingLabel{newLabel(this, "sLabel1")},
      dueLabel{newLabel(this, "sLabel2")},
      memoLabel{newLabel(this, "sLabel3")},
      snoozeButton{newButton(this, "Button3", answers.captions[2])},
      snoozeChooser{new QComboBox(this)},
      webPanel{new QFrame(this)},
      m_answerButtons{newButton(this, "Button1", answers.captions[0]), newButton(this, "Button2", answers.captions[1]),
                      snoozeButton},
      m_context{context}
{
    setWindowTitle(QStringLiteral("Tockly2011提醒你"));
    setFixedSize(kClientWidth, clientHeight);

    QFont first = headingLabel->font();
    first.setBold(true);
    headingLabel->setFont(first);
    memoLabel->setWordWrap(true);
    memoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Not editable: one of the twelve delays is always chosen.
    snoozeChooser->setObjectName(QStringLiteral("sComboBox1"));
    for (const tockly::SnoozeDelay &delay : tockly::kSnoozeDelays)
        snoozeChooser->addItem(FromUtf8(delay.entry));
    snoozeChooser->setCurrentIndex(0);

    // A screen reader reads each label's text under what it is.
    headingLabel->setAccessibleDescription(QStringLiteral("提醒的任务"));
    dueLabel->setAccessibleDescription(QStringLiteral("到期时间"));
    memoLabel->setAccessibleDescription(QStringLiteral("提醒内容"));
    // A combo box's name is its current item: what it is goes in the description.
    snoozeChooser->setAccessibleDescription(QStringLiteral("延时时间：按“延时”后过多久再提醒"));

    webPanel->setObjectName(QStringLiteral("sPanel1"));
    webPanel->setFixedSize(kWebPanelWidth, kWebPanelHeight);

    auto *group = new QGroupBox(this);
    auto *lines = new QVBoxLayout(group);
    lines->addWidget(headingLabel);
    lines->addWidget(dueLabel);
    lines->addWidget(memoLabel, 1);
    auto *row = new QHBoxLayout;
    for (const int number : answers.leftToRight)
        row->addWidget(answerButton(number));
    row->addWidget(snoozeChooser);
    row->addStretch(1);
    lines->addLayout(row);

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->addWidget(group, 1);
    window->addWidget(webPanel, 0, Qt::AlignHCenter);
}

NotifyWindow::~NotifyWindow() = default;

QPushButton *NotifyWindow::answerButton(int number) const
{
    return m_answerButtons.at(static_cast<std::size_t>(number - 1));
}

void NotifyWindow::fillTask(const tockly::Task &task)
{
    m_task = task;
    headingLabel->setText(QString::fromStdString(tockly::TaskHeading(task)));
    dueLabel->setText(QString::fromStdString(tockly::TextsOf(task).calendar + " " + task.dueText));
}

void NotifyWindow::showOnTop()
{
    setShowAttributes();
    m_webPanelDue = true;
    show();
}

void NotifyWindow::prepareHidden()
{
    setShowAttributes();
    grab();
    winId();
}

// Set before the native window is made: a shown window does not take a change of its modality.
void NotifyWindow::setShowAttributes()
{
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

// A hidden window holds no page (the shutdown warning is hidden, not
// destroyed): with no page left the web engine's renderer process ends.
void NotifyWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Minimised, a window stays visible to Qt and keeps its panel.
    if (isVisible())
        return;
    m_webPanelDue = false;
    qDeleteAll(webPanel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// The web panel comes after the window's frame has reached the screen: the
// first panel of a run loads the web engine, which takes a core for a third
// of a second, and every panel starts a page load.
void NotifyWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!m_webPanelDue)
        return;
    m_webPanelDue = false;
    QTimer::singleShot(0, this, [this] { emit webPanelWanted(webPanel); });
}

bool NotifyWindow::isOneTime() const
{
    return m_task.repeat == tockly::Repeat::Once;
}

bool NotifyWindow::startSound(const std::string &soundFile)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(soundFile, error))
        return false;
    m_context.reminderPlayer->play(QString::fromStdString(soundFile));
    return true;
}

bool NotifyWindow::expireTask()
{
    return m_context.writes->expire(m_task.id, m_task.kind);
}

bool NotifyWindow::snooze(const std::function<tockly::Task(const tockly::DateTime &)> &copyAt)
{
    // What was not written is said: the user would take the reminder for moved.
    const auto failed = [this](const QString &reason) {
        platform::MessageBox::ShowError(this, kSnoozeFailed.arg(reason));
        return false;
    };
    if (m_context.table() == nullptr)
        return failed(kNoDatabase);
    const auto &delay = tockly::kSnoozeDelays.at(static_cast<std::size_t>(snoozeChooser->currentIndex()));
    const tockly::DateTime moment = tockly::SnoozeMoment(m_context.clock->now(), delay);
    try {
        const std::optional<std::int64_t> expiring = isOneTime() ? std::optional(m_task.id) : std::nullopt;
        m_context.writes->snooze(expiring, copyAt(moment));
    } catch (const tockly::DatabaseError &error) {
        return failed(QString::fromUtf8(error.what()));
    }
    return true;
}

void NotifyWindow::reject() {}

void NotifyWindow::closeEvent(QCloseEvent *event)
{
    // Not QDialog's: it would call reject() again.
    event->accept();
}
