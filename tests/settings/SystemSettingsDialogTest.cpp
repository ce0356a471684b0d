// The dialog "系统设置": its presets, "恢复默认", "确定" with the autostart
// entry under a temporary XDG_CONFIG_HOME, "取消", and the main window
// following the flags at once.

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/MainWindowRig.h"
#include "config/ConfigFiles.h"
#include "config/StartupSettings.h"
#include "platform/Autostart.h"
#include "settings/SystemSettingsDialog.h"
#include "support/MessageRecorder.h"
#include "support/TempProgramFolder.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

// Which button of each pair is checked: "on" or "off" for autostart, chime, close-exits.
QString choices(const SystemSettingsDialog &dialog)
{
    // Gives "?" when both or neither button is checked, so a broken pair fails the compare instead
    // of passing as on or off.
    const auto pair = [](const QRadioButton *on, const QRadioButton *off) {
        return on->isChecked() && !off->isChecked() ? u"on"_s : off->isChecked() && !on->isChecked() ? u"off"_s : u"?"_s;
    };
    return pair(dialog.autostartOnButton, dialog.autostartOffButton) + u' '
           + pair(dialog.chimeOnButton, dialog.chimeOffButton) + u' '
           + pair(dialog.closeExitsButton, dialog.closeHidesButton);
}

}  // namespace

class SystemSettingsDialogTest final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh folder and config per test, so files written by one test never preset another.
        m_folder = std::make_unique<TempProgramFolder>();
        m_config = std::make_unique<ConfigFiles>(m_folder->path());
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((*m_folder / "xdg").string()));
        // Read only after XDG_CONFIG_HOME is set, so the expected entry path lies inside the
        // temporary folder.
        m_entry = platform::XdgAutostart::EntryFile();
        m_autostart = std::make_unique<platform::XdgAutostart>(u"/opt/Tockly2011/Zentick"_s);
    }

    void cleanup()
    {
        // The variable is unset and the objects released before the folder they point into is
        // removed.
        qunsetenv("XDG_CONFIG_HOME");
        m_autostart.reset();
        m_config.reset();
        m_folder.reset();
    }

    void hasTheControlsOfTheForm()
    {
        StartupSettings settings;
        SystemSettingsDialog dialog(*m_config, settings, *m_autostart, nullptr);
        QCOMPARE(dialog.objectName(), u"SystemsetForm"_s);
        QCOMPARE(dialog.windowTitle(), u"系统设置"_s);
        const QList<std::pair<QAbstractButton *, QString>> controls{
            {dialog.autostartOnButton, u"sRadioButton1 开机自动启动"_s},
            {dialog.autostartOffButton, u"sRadioButton2 开机不自动启动"_s},
            {dialog.chimeOnButton, u"sRadioButton3 整点报时"_s},
            {dialog.chimeOffButton, u"sRadioButton4 整点不报时"_s},
            {dialog.closeExitsButton, u"sRadioButton5 关闭程序"_s},
            {dialog.closeHidesButton, u"sRadioButton6 最小化程序"_s},
            {dialog.popupOnlyButton, u"hintPopupButton 弹窗"_s},
            {dialog.notificationOnlyButton, u"hintNotificationButton 系统通知"_s},
            {dialog.popupAndNotificationButton, u"hintBothButton 两者"_s},
            {dialog.restoreDefaultsButton, u"Button3 恢复默认"_s},
            {dialog.okButton, u"Button1 确定"_s},
            {dialog.cancelButton, u"Button2 取消"_s},
            {dialog.calendarSyncButton, u"syncButton 日历同步…"_s},
        };
        // Name and text are joined so a mismatch reports both at once.
        for (const auto &[control, expected] : controls)
            QCOMPARE(control->objectName() + u' ' + control->text(), expected);
    }

    void calendarSyncButtonAsksForThePage()
    {
        StartupSettings settings;
        SystemSettingsDialog dialog(*m_config, settings, *m_autostart, nullptr);
        QSignalSpy asked(&dialog, &SystemSettingsDialog::calendarSyncRequested);
        QTest::mouseClick(dialog.calendarSyncButton, Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
    }

    void presetsFromTheFlagsReadAtStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        // With no file the presets are autostart off, chime on and close exits on.
        QTest::newRow("no System section") << QString() << u"off on on"_s;
        // A stored 0 means on and 1 means off.
        QTest::newRow("all on") << u"[System]\r\nAutorun=0\r\nClocktype=0\r\nClosetype=0\r\n"_s << u"on on on"_s;
        QTest::newRow("all off") << u"[System]\r\nAutorun=1\r\nClocktype=1\r\nClosetype=1\r\n"_s << u"off off off"_s;
        // Lower-case section and keys are still read, since the result differs from the no-file
        // row. Any value other than "0" (yes, empty, 2) counts as off.
        QTest::newRow("empty and other texts are off") << u"[system]\r\nautorun=yes\r\nclocktype=\r\nclosetype=2\r\n"_s
                                                       << u"off off off"_s;
    }

    void presetsFromTheFlagsReadAtStart()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        // An empty file column writes nothing, which gives the no-file defaults.
        if (!file.isEmpty())
            m_folder->writeFile("Config/MainConfig.ini", file.toStdString());
        StartupSettings settings = ReadStartupSettings(*m_config);
        SystemSettingsDialog dialog(*m_config, settings, *m_autostart, nullptr);
        QCOMPARE(choices(dialog), expected);
    }

    void restoreDefaultsThenOkStoresAndApplies()
    {
        StartupSettings settings = ReadStartupSettings(*m_config);
        SystemSettingsDialog dialog(*m_config, settings, *m_autostart, nullptr);
        dialog.show();
        QTest::mouseClick(dialog.restoreDefaultsButton, Qt::LeftButton);
        // The defaults are on on off, which differ from the presets of a missing file (off on on).
        QCOMPARE(choices(dialog), u"on on off"_s);
        // Nothing is stored before "确定".
        QVERIFY(!QFile::exists(QString::fromStdString(m_config->mainConfigFile().string())));

        // The dialog must close with Accepted, write the file in the key order shown, and create
        // the autostart entry. Closetype=1 because close-exits is off, and Hinttype=0 is the
        // popup-and-notification choice.
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_folder->readFile("Config/MainConfig.ini"), "[System]\r\nAutorun=0\r\nClocktype=0\r\nClosetype=1\r\nHinttype=0\r\n");
        QVERIFY(QFile::exists(m_entry));
        // The shared settings object takes chime and close-exits at once.
        QVERIFY(settings.hourlyChime);
        QVERIFY(!settings.closeExits);
        // The autostart flag only presets the dialog at creation.
        QVERIFY(!settings.autostart);
    }

    // Each of the three places a reminder shows is preset from the stored
    // text and stored by "确定"; "恢复默认" chooses both.
    void reminderDisplayIsPresetAndStored()
    {
        // Pointers to members pair each button with its stored text: popup only "1", notification
        // only "2", both "0".
        const QList<std::pair<QRadioButton *const SystemSettingsDialog::*, std::string>> choicesAndTexts{
            {&SystemSettingsDialog::popupOnlyButton, "1"},
            {&SystemSettingsDialog::notificationOnlyButton, "2"},
            {&SystemSettingsDialog::popupAndNotificationButton, "0"},
        };
        for (const auto &[choice, text] : choicesAndTexts) {
            m_folder->writeFile("Config/MainConfig.ini", "[System]\r\nHinttype=" + text + "\r\n");
            StartupSettings settings = ReadStartupSettings(*m_config);
            SystemSettingsDialog dialog(*m_config, settings, *m_autostart, nullptr);
            QVERIFY((dialog.*choice)->isChecked());
            // Restoring defaults moves the choice to both; rechecking the original proves OK
            // stores what is checked, not the preset.
            QTest::mouseClick(dialog.restoreDefaultsButton, Qt::LeftButton);
            QVERIFY(dialog.popupAndNotificationButton->isChecked());
            (dialog.*choice)->setChecked(true);
            // onOk is called directly; it stores the same way a click on the button does.
            dialog.onOk();
            // A new ConfigFiles reads from disk, so the value was written, not only kept in
            // memory.
            QCOMPARE(ConfigFiles(m_folder->path()).read(keys::Hinttype), text);
            QCOMPARE(ReminderDisplayText(settings.reminderDisplay), text);
        }
    }

    void autostartOffRemovesTheEntry()
    {
        // The entry exists beforehand, so only OK with autostart off can remove it.
        m_autostart->enable();
        // Clocktype=x reads as off, and a missing Closetype as on; both are written back as 0
        // below.
        m_folder->writeFile("Config/MainConfig.ini", "[System]\r\nAutorun=0\r\nClocktype=x\r\n");
        StartupSettings settings = ReadStartupSettings(*m_config);
        SystemSettingsDialog dialog(*m_config, settings, *m_autostart, nullptr);
        dialog.autostartOffButton->setChecked(true);
        dialog.chimeOnButton->setChecked(true);
        dialog.onOk();
        QCOMPARE(m_folder->readFile("Config/MainConfig.ini"), "[System]\r\nAutorun=1\r\nClocktype=0\r\nClosetype=0\r\nHinttype=0\r\n");
        QVERIFY(!QFile::exists(m_entry));
        QVERIFY(settings.hourlyChime);
    }

    void cancelStoresNothingAndTheChoiceStays()
    {
        m_folder->writeFile("Config/MainConfig.ini", "[System]\r\nClosetype=0\r\n");
        StartupSettings settings = ReadStartupSettings(*m_config);
        SystemSettingsDialog dialog(*m_config, settings, *m_autostart, nullptr);
        dialog.show();
        // These changes differ from the presets, so storing any of them would show in the file,
        // the entry or the settings.
        dialog.autostartOnButton->setChecked(true);
        dialog.closeHidesButton->setChecked(true);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_folder->readFile("Config/MainConfig.ini"), "[System]\r\nClosetype=0\r\n");
        QVERIFY(!QFile::exists(m_entry));
        // Closetype=0 stays in force, because cancel applied nothing.
        QVERIFY(settings.closeExits);
        dialog.show();
        // Reshowing keeps the cancelled choices (autostart on, close hides) instead of presetting
        // again.
        QCOMPARE(choices(dialog), u"on on off"_s);
    }

    void anEntryThatCannotBeWrittenIsPassedOverSilently()
    {
        // XDG_CONFIG_HOME names a file, so no autostart folder can be made.
        m_folder->writeFile("xdg", "");
        MessageRecorder messages;
        StartupSettings settings;
        SystemSettingsDialog dialog(*m_config, settings, *m_autostart, nullptr);
        dialog.autostartOnButton->setChecked(true);
        dialog.onOk();
        // The settings are still written with Autorun=0 even though the entry could not be
        // created, and no message appears.
        QCOMPARE(m_folder->readFile("Config/MainConfig.ini"), "[System]\r\nAutorun=0\r\nClocktype=0\r\nClosetype=0\r\nHinttype=0\r\n");
        QVERIFY(messages.texts().isEmpty());
    }

    void anUnwritableSettingsFileIsReportedAndNothingIsApplied()
    {
        // A file where the folder Config belongs: the settings cannot be written.
        std::filesystem::remove_all(*m_folder / "Config");
        // A file takes the Config folder's place, so MainConfig.ini cannot be written.
        m_folder->writeFile("Config", "not a folder");
        MessageRecorder messages;
        StartupSettings settings;
        SystemSettingsDialog dialog(*m_config, settings, *m_autostart, nullptr);
        dialog.show();
        dialog.autostartOnButton->setChecked(true);
        dialog.chimeOffButton->setChecked(true);
        dialog.onOk();
        // Exactly one message, naming MainConfig.ini.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.last().contains(u"MainConfig.ini"_s));
        // The dialog stays open, chime stays on despite chimeOffButton, and no entry is made, so
        // nothing is applied once the file write fails.
        QVERIFY(dialog.isVisible());
        QVERIFY(settings.hourlyChime);
        QVERIFY(!QFile::exists(m_entry));
    }

    void theMainWindowFollowsTheFlagsAtOnce()
    {
        MainWindowRig rig;
        MainWindow &form = rig.start();
        const ConfigFiles config{rig.folder.path()};
        // The dialog gets the window's own settings object, so OK changes what the window uses.
        SystemSettingsDialog dialog(config, form.settings(), *m_autostart, &form);
        form.show();
        dialog.closeHidesButton->setChecked(true);
        dialog.chimeOffButton->setChecked(true);
        dialog.onOk();
        QVERIFY(!form.settings().hourlyChime);
        // The close button now hides the window to the tray instead of ending the program.
        form.windowCommand(MainWindow::WindowCommand::Close);
        // eventLoopEnds staying 0 means the close did not end the program.
        QCOMPARE(rig.eventLoopEnds, 0);
        QVERIFY(!form.isVisible());
    }

private:
    // Recreated by init and released by cleanup around each test.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<ConfigFiles> m_config;
    std::unique_ptr<platform::XdgAutostart> m_autostart;
    QString m_entry;
};

QTEST_MAIN(SystemSettingsDialogTest)
#include "SystemSettingsDialogTest.moc"
