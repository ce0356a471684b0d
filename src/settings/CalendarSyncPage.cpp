#include "settings/CalendarSyncPage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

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
{
    setObjectName(QStringLiteral("CalendarSyncPage"));
    setWindowTitle(QStringLiteral("日历同步"));
    m_addressEdit->setPlaceholderText(QStringLiteral("https://dav.example.org/"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_intervalChooser->setRange(1, 24 * 60);
    m_intervalChooser->setSuffix(QStringLiteral(" 分钟"));
    m_calendarLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultLabel->setWordWrap(true);
    m_resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_syncNowButton->setEnabled(false);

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
    auto *page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addLayout(buttons);
    page->addWidget(m_resultLabel);
    page->addStretch();

    connect(m_connectButton, &QPushButton::clicked, this, &CalendarSyncPage::onConnect);
    connect(m_syncNowButton, &QPushButton::clicked, this, &CalendarSyncPage::syncRequested);
    connect(m_intervalChooser, &QSpinBox::valueChanged, this, &CalendarSyncPage::intervalChosen);
}

CalendarSyncPage::~CalendarSyncPage() = default;

void CalendarSyncPage::showAccount(const QString &calendar, const QString &user, int intervalMinutes)
{
    m_calendarLabel->setText(calendar.isEmpty() ? QStringLiteral("尚未设置") : calendar);
    if (!calendar.isEmpty() && m_addressEdit->text().isEmpty())
        m_addressEdit->setText(calendar);
    if (m_userEdit->text().isEmpty())
        m_userEdit->setText(user);
    const QSignalBlocker quiet(m_intervalChooser);
    m_intervalChooser->setValue(intervalMinutes);
    m_syncNowButton->setEnabled(!calendar.isEmpty());
}

void CalendarSyncPage::showResult(const QString &moment, const QString &line)
{
    m_resultLabel->setText(line.isEmpty() ? QString() : QStringLiteral("上次同步：") + moment + u'\n' + line);
}

void CalendarSyncPage::setBusy(bool busy)
{
    m_connectButton->setEnabled(!busy);
    m_syncNowButton->setEnabled(!busy && m_calendarLabel->text() != QStringLiteral("尚未设置"));
    if (busy)
        m_resultLabel->setText(QStringLiteral("正在同步…"));
}

void CalendarSyncPage::onConnect()
{
    const QString password = m_passwordEdit->text();
    m_passwordEdit->clear();  // kept in the secret store, not in the window
    emit setupRequested(m_addressEdit->text(), m_userEdit->text(), password);
}
