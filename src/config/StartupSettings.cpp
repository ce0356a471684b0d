/*
 * Reads the startup settings through two tables of member pointers: sound keys fall back to a file
 * under the program folder's Music/, switch keys become booleans, and Style and Hinttype are read
 * last.
 */
#include "config/StartupSettings.h"

#include <array>

#include "config/SettingKey.h"

namespace tockly {
namespace {

struct SoundSetting {
    const SettingKey *key;
    std::string StartupSettings::*member;
    const char *shippedFile;  // under Music/, used when the value is empty
};

struct SwitchSetting {
    const SettingKey *key;
    bool StartupSettings::*member;
};

const std::array kSounds{
    SoundSetting{&keys::ClockMusic, &StartupSettings::reminderSound, "defult.wav"},
    SoundSetting{&keys::OffMusic, &StartupSettings::shutdownSound, "Off.wav"},
};

const std::array kSwitches{
    SwitchSetting{&keys::Autorun, &StartupSettings::autostart},
    SwitchSetting{&keys::Clocktype, &StartupSettings::hourlyChime},
    SwitchSetting{&keys::Closetype, &StartupSettings::closeExits},
};

}  // namespace

bool SwitchIsOn(const std::string &text)
{
    return text == "0";
}

StartupSettings ReadStartupSettings(const ConfigFiles &files)
{
    StartupSettings settings;
    for (const SoundSetting &sound : kSounds) {
        std::string path = files.read(*sound.key);
        // An empty ClockMusic, for example, gives <programFolder>/Music/defult.wav.
        if (path.empty())
            path = (files.programFolder() / "Music" / sound.shippedFile).string();
        settings.*sound.member = std::move(path);
    }
    for (const SwitchSetting &setting : kSwitches)
        settings.*setting.member = SwitchIsOn(files.read(*setting.key));
    settings.style = files.read(keys::Style);
    settings.reminderDisplay = ReminderDisplayFromText(files.read(keys::Hinttype));
    return settings;
}

std::string ReminderDisplayText(ReminderDisplay display)
{
    // The enum's number as decimal text, Popup giving "1".
    return std::to_string(static_cast<int>(display));
}

ReminderDisplay ReminderDisplayFromText(const std::string &text)
{
    // Only "1" and "2" match; every other text, including "0" and the empty text, gives Both.
    for (const ReminderDisplay display : {ReminderDisplay::Popup, ReminderDisplay::Notification})
        if (text == ReminderDisplayText(display))
            return display;
    return ReminderDisplay::Both;
}

}  // namespace tockly
