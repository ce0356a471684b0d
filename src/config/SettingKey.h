#pragma once

// Every key of the two settings files, with its section and the default its
// readers pass: one table instead of names scattered over the windows.

#include <string_view>

namespace tockly {

struct SettingKey {
    enum class File { Main, Font };  // Config/MainConfig.ini, Config/FontConfig.ini

    File file;
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;  // font keys are always read with the empty text
};

namespace keys {

// In section System the text "0" means on; any other text, even an empty one, is off.
inline constexpr SettingKey ClockMusic{SettingKey::File::Main, "Music", "ClockMusic", ""};
inline constexpr SettingKey OffMusic{SettingKey::File::Main, "Music", "OffMusic", ""};
inline constexpr SettingKey Autorun{SettingKey::File::Main, "System", "Autorun", "1"};
inline constexpr SettingKey Clocktype{SettingKey::File::Main, "System", "Clocktype", "0"};
inline constexpr SettingKey Closetype{SettingKey::File::Main, "System", "Closetype", "0"};
inline constexpr SettingKey Style{SettingKey::File::Main, "System", "Style", "beijing"};
// Where a due reminder shows: "0" its popup and the desktop's notification,
// "1" the popup alone, "2" the notification alone; any other text is "0".
inline constexpr SettingKey Hinttype{SettingKey::File::Main, "System", "Hinttype", "0"};
// The last second the due-task scan examined, "yyyy-mm-dd hh:nn:ss"; empty
// before the first run. What came due after it was missed.
inline constexpr SettingKey LastExamined{SettingKey::File::Main, "System", "LastExamined", ""};
// Its UTC offset in seconds ("-14400"): a start in the hour the clocks went
// back goes on after it instead of ringing that hour again.
inline constexpr SettingKey LastExaminedOffset{SettingKey::File::Main, "System", "LastExaminedOffset", ""};
// The calendar sync: the calendar collection's address, the user name (the
// password lives in the desktop's secret store, never here), minutes between
// rounds, and the last round's moment "yyyy-mm-dd hh:nn:ss" and one-line result.
inline constexpr SettingKey SyncCalendar{SettingKey::File::Main, "Sync", "Calendar", ""};
inline constexpr SettingKey SyncUser{SettingKey::File::Main, "Sync", "User", ""};
inline constexpr SettingKey SyncInterval{SettingKey::File::Main, "Sync", "Interval", "5"};
inline constexpr SettingKey SyncLastTime{SettingKey::File::Main, "Sync", "LastTime", ""};
inline constexpr SettingKey SyncLastResult{SettingKey::File::Main, "Sync", "LastResult", ""};
inline constexpr SettingKey TodaySkin{SettingKey::File::Main, "Today", "skin", "1"};
inline constexpr SettingKey TodayFormType{SettingKey::File::Main, "Today", "formtype", "1"};
inline constexpr SettingKey TodayFormColor{SettingKey::File::Main, "Today", "formcolor", "1"};

// Names match without regard to case, so "Font-size" is also the key read as "font-size".
inline constexpr SettingKey FormHeight{SettingKey::File::Font, "Height", "Formh", ""};
inline constexpr SettingKey PanelHeight{SettingKey::File::Font, "Height", "Panelh", ""};
inline constexpr SettingKey MemoHeight{SettingKey::File::Font, "Height", "Memoh", ""};
inline constexpr SettingKey FontSize{SettingKey::File::Font, "Title", "Font-size", ""};
inline constexpr SettingKey FontColor{SettingKey::File::Font, "Title", "Font-color", ""};
inline constexpr SettingKey FontName{SettingKey::File::Font, "Title", "Font-name", ""};
inline constexpr SettingKey FontStyle{SettingKey::File::Font, "Title", "Font-style", ""};

}  // namespace keys

// A key of the desktop note's window-place file (WindowPlaceFile, "Zentick.ini"
// beside the executable), read and written directly by the note rather than
// through the two settings files' helpers. Its one section is named after the
// note window; the defaults are the note's design place and size.
struct WindowPlaceKey {
    std::string_view key;
    std::string_view defaultValue;
};

namespace keys {

inline constexpr std::string_view WindowPlaceSection = "TodayForm Position";
inline constexpr WindowPlaceKey PlaceLeft{"Left", "750"};
inline constexpr WindowPlaceKey PlaceTop{"Top", "0"};
inline constexpr WindowPlaceKey PlaceWidth{"Width", "500"};
inline constexpr WindowPlaceKey PlaceHeight{"Height", "352"};
inline constexpr WindowPlaceKey PlaceWindowState{"WindowState", "0"};  // 0 normal, 1 minimised, 2 maximised

}  // namespace keys
}  // namespace tockly
