/*
 * A form for a CalDAV server address, user and password, the chosen calendar, the sync interval
 * and the last result, plus a question area whose buttons show only while a question is open.
 * Clicks and interval changes leave the page as signals; showAccount, showResult and setBusy set
 * what it shows. The enabled state of the sync-now button is read back from the calendar label's
 * text, so it stays disabled until showAccount names a calendar. ask() closes any open question
 * before showing a new one, and each answer button closes the question before emitting its signal.
 */
#include "settings/CalendarSyncPage.h"

#include <QFormLayout>
#include <QSize>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Gives a widget its object name so it can be looked up by name, and returns the widget so the
// call fits inside a member initializer.
template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

CalendarSyncPage::CalendarSyncPage(QWidget *parent)
    : QWidget(parent)
    , m_addressEdit(named(new QLineEdit(this), "syncAddressEdit"))
    , m_userEdit(named(new QLineEdit(this), "syncUserEdit"))
    , m_passwordEdit(named(new QLineEdit(this), "syncPasswordEdit"))
    , m_calendarLabel(named(new QLabel(QStringLiteral("尚未设置"), this), "syncCalendarLabel"))
    , m_intervalChooser(named(new QSpinBox(this), "syncIntervalChooser"))
    , m_connectButton(named(new QPushButton(QStringLiteral("连接"), this), "syncConnectButton"))
    , m_syncNowButton(named(new QPushButton(QStringLiteral("立即同步"), this), "syncNowButton"))
    , m_resultLabel(named(new QLabel(this), "syncResultLabel"))
    , m_questionLabel(named(new QLabel(this), "syncQuestionLabel"))
    , m_makeCalendarButton(named(new QPushButton(QStringLiteral("新建日历"), this), "syncMakeCalendarButton"))
    , m_acceptDeletionsButton(named(new QPushButton(QStringLiteral("在本机删除"), this), "syncAcceptDeletionsButton"))
    , m_sendBackButton(named(new QPushButton(QStringLiteral("保留并发回服务器"), this), "syncSendBackButton"))
{
    setObjectName(QStringLiteral("CalendarSyncPage"));
    setWindowTitle(QStringLiteral("日历同步"));
    m_addressEdit->setPlaceholderText(QStringLiteral("https://dav.example.org/"));
    // The example address shows whole, with room to spare for a real one.
    const int placeholderWidth = m_addressEdit->fontMetrics().horizontalAdvance(m_addressEdit->placeholderText());
    // The minimum width is one and a half times the placeholder's width plus four average
    // characters. For example, a 200-pixel placeholder with 7-pixel characters gives 300 + 28 =
    // 328 pixels.
    m_addressEdit->setMinimumWidth(placeholderWidth * 3 / 2 + 4 * m_addressEdit->fontMetrics().averageCharWidth());
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    // From one minute to one day.
    m_intervalChooser->setRange(1, 24 * 60);
    m_intervalChooser->setSuffix(QStringLiteral(" 分钟"));
    m_calendarLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultLabel->setWordWrap(true);
    m_resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays disabled until showAccount reports a calendar.
    m_syncNowButton->setEnabled(false);
    m_questionLabel->setWordWrap(true);
    auto *intro = named(new QLabel(QStringLiteral("填写日历服务器（CalDAV）的地址、用户名和密码，然后点“连接”。"), this),
        "syncIntroLabel");
    intro->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("服务器地址："), m_addressEdit);
    form->addRow(QStringLiteral("用户名："), m_userEdit);
    form->addRow(QStringLiteral("密码："), m_passwordEdit);
    form->addRow(QString(), m_connectButton);
    form->addRow(QStringLiteral("日历："), m_calendarLabel);
    form->addRow(QStringLiteral("同步间隔："), m_intervalChooser);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_syncNowButton);
    buttons->addStretch();
    auto *answers = new QHBoxLayout;
    answers->addWidget(m_makeCalendarButton);
    answers->addWidget(m_acceptDeletionsButton);
    answers->addWidget(m_sendBackButton);
    answers->addStretch();
    auto *page = new QVBoxLayout(this);
    page->addWidget(intro);
    page->addLayout(form);
    page->addLayout(buttons);
    page->addWidget(m_resultLabel);
    page->addWidget(m_questionLabel);
    page->addLayout(answers);
    page->addStretch();
    // Hides the question area at the start, so the answer buttons already in the layout stay
    // invisible until ask() shows them.
    closeQuestion();

    connect(m_connectButton, &QPushButton::clicked, this, &CalendarSyncPage::onConnect);
    connect(m_syncNowButton, &QPushButton::clicked, this, &CalendarSyncPage::syncRequested);
    connect(m_intervalChooser, &QSpinBox::valueChanged, this, &CalendarSyncPage::intervalChosen);
    connect(m_makeCalendarButton, &QPushButton::clicked, this, [this] {
        closeQuestion();
        emit makeCalendarRequested();
    });
    // The accept button answers true and the send-back button answers false.
    for (QPushButton *answer : {m_acceptDeletionsButton, m_sendBackButton}) {
        connect(answer, &QPushButton::clicked, this, [this, answer] {
            closeQuestion();
            emit deletionsAnswered(answer == m_acceptDeletionsButton);
        });
    }
}

CalendarSyncPage::~CalendarSyncPage() = default;

void CalendarSyncPage::showAccount(const QString &calendar, const QString &user, int intervalMinutes)
{
    m_calendarLabel->setText(calendar.isEmpty() ? QStringLiteral("尚未设置") : calendar);
    // The address and user fields are filled only when they are empty, so text the user has typed
    // is not overwritten; the address is filled with the calendar text.
    if (!calendar.isEmpty() && m_addressEdit->text().isEmpty())
        m_addressEdit->setText(calendar);
    if (m_userEdit->text().isEmpty())
        m_userEdit->setText(user);
    // Blocks the spin box's signals so that showing the stored interval does not emit
    // intervalChosen back to the scheduler.
    const QSignalBlocker quiet(m_intervalChooser);
    m_intervalChooser->setValue(intervalMinutes);
    m_syncNowButton->setEnabled(!calendar.isEmpty());
}

void CalendarSyncPage::showResult(const QString &moment, const QString &line)
{
    // An empty line clears the label, whatever the moment.
    m_resultLabel->setText(line.isEmpty() ? QString() : QStringLiteral("上次同步：") + moment + u'\n' + line);
}

void CalendarSyncPage::setBusy(bool busy)
{
    m_connectButton->setEnabled(!busy);
    // Reads the calendar state from the label: the text that showAccount writes when there is no
    // calendar keeps the button disabled.
    m_syncNowButton->setEnabled(!busy && m_calendarLabel->text() != QStringLiteral("尚未设置"));
    // Leaving the busy state keeps the label as it is; showState writes the result afterwards.
    if (busy)
        m_resultLabel->setText(QStringLiteral("正在同步…"));
}

void CalendarSyncPage::onConnect()
{
    const QString password = m_passwordEdit->text();
    m_passwordEdit->clear();  // kept in the secret store, not in the window
    emit setupRequested(m_addressEdit->text(), m_userEdit->text(), password);
}

void CalendarSyncPage::offerNewCalendar()
{
    ask(QStringLiteral("这个账户里还没有存放事件的日历。要新建一个日历“Tockly 提醒”并使用它吗？"), m_makeCalendarButton,
        nullptr);
}

void CalendarSyncPage::askAboutDeletions()
{
    ask(QStringLiteral("服务器上少了这些任务。要在本机也删除它们，还是保留它们并发回服务器？"), m_acceptDeletionsButton,
        m_sendBackButton);
}

void CalendarSyncPage::ask(const QString &question, QPushButton *yes, QPushButton *no)
{
    closeQuestion();
    m_questionLabel->setText(question);
    m_questionLabel->show();
    yes->show();
    // no may be null, as it is for offerNewCalendar, which makes a one-button question.
    if (no != nullptr)
        no->show();
    yes->setFocus();
    // The question's lines get their room: the window grows rather than crowd the form.
    if (isWindow())
        resize(size().expandedTo(QSize(width(), layout()->totalHeightForWidth(width()))));
}

void CalendarSyncPage::closeQuestion()
{
    m_questionLabel->hide();
    m_questionLabel->clear();
    // Hides all three answer buttons, whichever question showed them.
    for (QPushButton *button : {m_makeCalendarButton, m_acceptDeletionsButton, m_sendBackButton})
        button->hide();
}
