#pragma once

// The dialog "系统设置": three yes/no choices (start with the desktop session,
// chime every full hour, the close button ends the program or hides it),
// stored in section System of the main settings file, where "0" is on, and
// where a reminder shows (its popup, the desktop's notification, both). Made
// once at start and shown modally again and again; its buttons keep the state
// they were last left in, also after "取消". Its button "日历同步…" asks for
// the calendar sync's page, which stores its own settings.

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace platform {
class Autostart;
}

namespace tockly {
class ConfigFiles;
struct StartupSettings;
enum class ReminderDisplay;
}  // namespace tockly

class SystemSettingsDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemSettingsDialog)

public:
    // Presets each pair from the flags in memory. `settings` are the flags the
    // close button and the hourly chime follow; "确定" changes them.
    SystemSettingsDialog(const tockly::ConfigFiles &config, tockly::StartupSettings &settings,
                         platform::Autostart &autostart, QWidget *parent);
    ~SystemSettingsDialog() override;

    QRadioButton *const autostartOnButton;   // "开机自动启动"
    QRadioButton *const autostartOffButton;  // "开机不自动启动"
    QRadioButton *const chimeOnButton;       // "整点报时"
    QRadioButton *const chimeOffButton;      // "整点不报时"
    QRadioButton *const closeExitsButton;    // "关闭程序"
    QRadioButton *const closeHidesButton;    // "最小化程序"
    QRadioButton *const popupOnlyButton;         // "弹窗"
    QRadioButton *const notificationOnlyButton;  // "系统通知"
    QRadioButton *const popupAndNotificationButton;  // "两者"
    QPushButton *const restoreDefaultsButton;  // "恢复默认"
    QPushButton *const okButton;               // "确定"
    QPushButton *const cancelButton;           // "取消"
    QPushButton *const calendarSyncButton;     // "日历同步…"

    // "恢复默认": autostart, chime, hide to the tray, both popup and
    // notification; nothing is stored.
    void onRestoreDefaults();
    // "确定": stores and applies the four choices in their order, then closes.
    // A settings file that cannot be written is reported and ends it there.
    void onOk();

signals:
    void calendarSyncRequested();

private:
    void buildLayout();
    QRadioButton *displayButton(tockly::ReminderDisplay display) const;

    const tockly::ConfigFiles &m_config;
    tockly::StartupSettings &m_settings;
    platform::Autostart &m_autostart;
};
