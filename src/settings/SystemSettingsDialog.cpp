/*
 * Builds the modal "系统设置" dialog from four rows of radio choices and a row holding the calendar
 * sync button. Each row's choices sit on a panel of their own in a QButtonGroup of their own, so
 * checking one row never unchecks another. The constructor presets the checks once from
 * StartupSettings. onOk writes the four choices to the settings file in order, updating the
 * matching in-memory flag after each write. The first ConfigError stops it, reports the error and
 * keeps the dialog open. Writes and flags made before that error stay as they are.
 */
#include "settings/SystemSettingsDialog.h"

#include <array>
#include <vector>

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "config/ConfigFiles.h"
#include "config/StartupSettings.h"
#include "platform/Autostart.h"
#include "platform/MessageBox.h"

namespace {

// Both helpers parent the widget to the given widget. The caption is read as UTF-8 and the object
// name as Latin-1.
QRadioButton *newRadio(QWidget *parent, const char *objectName, const char *caption)
{
    auto *button = new QRadioButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QPushButton *newButton(QWidget *parent, const char *objectName, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

// A switch of section System: "0" on, "1" off.
std::string switchText(bool on)
{
    // The inverted encoding means, for example, that a checked "整点报时" writes Clocktype "0".
    return on ? "0" : "1";
}

}  // namespace

// All nine radio buttons start as siblings under this dialog. buildLayout then moves them into
// their row panels.
SystemSettingsDialog::SystemSettingsDialog(const tockly::ConfigFiles &config, tockly::StartupSettings &settings,
                                           platform::Autostart &autostart, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      autostartOnButton{newRadio(this, "sRadioButton1", "开机自动启动")},
      autostartOffButton{newRadio(this, "sRadioButton2", "开机不自动启动")},
      chimeOnButton{newRadio(this, "sRadioButton3", "整点报时")},
      chimeOffButton{newRadio(this, "sRadioButton4", "整点不报时")},
      closeExitsButton{newRadio(this, "sRadioButton5", "关闭程序")},
      closeHidesButton{newRadio(this, "sRadioButton6", "最小化程序")},
      popupOnlyButton{newRadio(this, "hintPopupButton", "弹窗")},
      notificationOnlyButton{newRadio(this, "hintNotificationButton", "系统通知")},
      popupAndNotificationButton{newRadio(this, "hintBothButton", "两者")},
      restoreDefaultsButton{newButton(this, "Button3", "恢复默认")},
      okButton{newButton(this, "Button1", "确定")},
      cancelButton{newButton(this, "Button2", "取消")},
      calendarSyncButton{newButton(this, "syncButton", "日历同步…")},
      m_config{config},
      m_settings{settings},
      m_autostart{autostart}
{
    setObjectName(QStringLiteral("SystemsetForm"));
    setWindowTitle(QStringLiteral("系统设置"));
    setModal(true);
    // Must run before the presets below. Until then all the radio buttons are auto-exclusive
    // siblings, so checking one pair would uncheck the choices already checked in the others.
    buildLayout();

    // Once, from the flags read at start; later showings keep the last state.
    (settings.autostart ? autostartOnButton : autostartOffButton)->setChecked(true);
    (settings.hourlyChime ? chimeOnButton : chimeOffButton)->setChecked(true);
    (settings.closeExits ? closeExitsButton : closeHidesButton)->setChecked(true);
    // displayButton maps the stored enum to its button, with Both and any other value going to
    // "两者".
    displayButton(settings.reminderDisplay)->setChecked(true);

    connect(restoreDefaultsButton, &QPushButton::clicked, this, &SystemSettingsDialog::onRestoreDefaults);
    connect(okButton, &QPushButton::clicked, this, &SystemSettingsDialog::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(calendarSyncButton, &QPushButton::clicked, this, &SystemSettingsDialog::calendarSyncRequested);
}

SystemSettingsDialog::~SystemSettingsDialog() = default;

// One row per choice: its label, then its pair on a panel of its own, so that
// the three pairs are independent.
void SystemSettingsDialog::buildLayout()
{
    // A row's choices are listed in display order, and the first one gets the minimum width.
    struct Row {
        const char *label;
        const char *panel;
        std::vector<QRadioButton *> choices;
    };
    const std::array rows{
        Row{"启动设置", "sPanel1", {autostartOnButton, autostartOffButton}},
        Row{"报时功能", "sPanel2", {chimeOnButton, chimeOffButton}},
        Row{"关闭按钮", "sPanel3", {closeExitsButton, closeHidesButton}},
        Row{"提醒方式", "hintPanel", {popupOnlyButton, notificationOnlyButton, popupAndNotificationButton}},
    };
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 18, 20, 14);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    int rowNumber = 0;
    for (const Row &row : rows) {
        auto *panel = new QWidget(this);
        panel->setObjectName(QString::fromLatin1(row.panel));
        auto *pair = new QHBoxLayout(panel);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(18);
        // At least 110 px for the first choice keeps short first captions from pulling the next
        // choice left.
        row.choices.front()->setMinimumWidth(110);
        // The group is parented to the panel, so it lives as long as that row.
        auto *group = new QButtonGroup(panel);
        for (QRadioButton *choice : row.choices) {
            pair->addWidget(choice);
            group->addButton(choice);
        }
        pair->addStretch(1);
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), this), rowNumber, 0);
        grid->addWidget(panel, rowNumber, 1);
        ++rowNumber;
    }
    auto *sync = new QHBoxLayout;
    sync->addWidget(calendarSyncButton);
    sync->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("日历同步"), this), rowNumber, 0);
    grid->addLayout(sync, rowNumber, 1);
    ++rowNumber;
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    for (QPushButton *button : {restoreDefaultsButton, okButton, cancelButton}) {
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, rowNumber, 0, 1, 2);
    // The width is at least 340 and the height comes from the hint; for example, a 300×220 hint
    // gives 340×220.
    setFixedSize(sizeHint().expandedTo({340, 0}));
}

void SystemSettingsDialog::onRestoreDefaults()
{
    // Not the defaults of absent settings: the defaults offered to the user.
    autostartOnButton->setChecked(true);
    chimeOnButton->setChecked(true);
    closeHidesButton->setChecked(true);
    // Only the checks change; "取消" after this leaves them checked, since the dialog keeps its last
    // state.
    popupAndNotificationButton->setChecked(true);
}

QRadioButton *SystemSettingsDialog::displayButton(tockly::ReminderDisplay display) const
{
    switch (display) {
    case tockly::ReminderDisplay::Popup:
        return popupOnlyButton;
    case tockly::ReminderDisplay::Notification:
        return notificationOnlyButton;
    case tockly::ReminderDisplay::Both:
        break;
    }
    // Both and any value outside the enum's three cases land here.
    return popupAndNotificationButton;
}

void SystemSettingsDialog::onOk()
{
    try {
        const bool autostart = autostartOnButton->isChecked();
        // Stored before the autostart entry is touched, so a write error leaves that entry as it
        // was.
        m_config.write(tockly::keys::Autorun, switchText(autostart));
        // An entry that cannot be written or removed is passed over silently:
        // the stored choice stands. The flag in memory only presets this
        // dialog at creation, so it stays as read at start.
        if (autostart)
            m_autostart.enable();
        else
            m_autostart.disable();

        m_config.write(tockly::keys::Clocktype, switchText(chimeOnButton->isChecked()));
        // The flag changes only after its own write has succeeded, so a throwing write leaves it
        // as before.
        m_settings.hourlyChime = chimeOnButton->isChecked();

        m_config.write(tockly::keys::Closetype, switchText(closeExitsButton->isChecked()));
        m_settings.closeExits = closeExitsButton->isChecked();

        // Starts as Both and is replaced only when the popup or notification button is checked;
        // for example, a checked "系统通知" gives Notification.
        tockly::ReminderDisplay display = tockly::ReminderDisplay::Both;
        for (const tockly::ReminderDisplay each : {tockly::ReminderDisplay::Popup, tockly::ReminderDisplay::Notification})
            if (displayButton(each)->isChecked())
                display = each;
        m_config.write(tockly::keys::Hinttype, tockly::ReminderDisplayText(display));
        m_settings.reminderDisplay = display;
    } catch (const tockly::ConfigError &error) {
        // Choices written before the failing one remain both stored and applied in memory.
        platform::MessageBox::ShowError(this, QString::fromStdString(error.what()));
        return;
    }
    accept();
}
