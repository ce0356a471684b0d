/*
 * Checks ConfigFiles on the two settings files under Config/, MainConfig.ini and FontConfig.ini.
 * Reads match section and key names regardless of case, and writes keep a file's own spelling and
 * order. keys:: entries name a file, section and key, and give a default for a missing key. Writes
 * create a missing Config folder, or throw ConfigError naming the file when they cannot.
 * WindowPlaceFile names the window-position file. ReadStartupSettings turns the stored values into
 * the settings used at start, with fallbacks where a value is absent.
 */
#include "config/ConfigFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "config/StartupSettings.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

namespace fs = std::filesystem;

TEST(ConfigFilesTest, FontKeysWrittenWithCapitalsAreReadInLowerCase)
{
    test::TempProgramFolder folder;
    const ConfigFiles files{folder.path()};
    // The file starts out absent, so sections appear in the order they are first written: Title,
    // then Height.
    files.WriteFontConfig("Title", "Font-size", "14");
    files.WriteFontConfig("Title", "Font-name", "黑体");
    files.WriteFontConfig("Height", "Formh", "352");

    // The keys were written capitalised and are read back in lower case. Title and title reach the
    // same section. A key that was never written reads as "".
    EXPECT_EQ(files.ReadFontConfig("Title", "font-size"), "14");
    EXPECT_EQ(files.ReadFontConfig("title", "font-name"), "黑体");
    // keys::FormHeight reaches the same Height/Formh entry that WriteFontConfig wrote.
    EXPECT_EQ(files.read(keys::FormHeight), "352");
    EXPECT_EQ(files.ReadFontConfig("Title", "font-color"), "");
    // CRLF line ends. The font name is stored as the bytes shown here, not as the UTF-8 text
    // passed to the write.
    EXPECT_EQ(folder.readFile("Config/FontConfig.ini"),
              "[Title]\r\nFont-size=14\r\nFont-name=\xBA\xDA\xCC\xE5\r\n[Height]\r\nFormh=352\r\n");
}

TEST(ConfigFilesTest, MainKeysKeepTheirPlaceAndOthersAreLeftAlone)
{
    test::TempProgramFolder folder;
    folder.writeFile("Config/MainConfig.ini", "[music]\r\nclockmusic=a.wav\r\n[system]\r\nclosetype=1\r\n");
    folder.writeFile("Config/FontConfig.ini", "[Title]\r\nFont-size=9\r\n");
    const ConfigFiles files{folder.path()};

    // The lower-case section and key already in the file are found under the capitalised names,
    // and the stored "1" wins over the default "0".
    EXPECT_EQ(files.ReadMainConfig("System", "Closetype", "0"), "1");
    files.write(keys::Closetype, "0");
    files.write(keys::TodaySkin, "3");

    // closetype is rewritten in place under its own lower-case spelling. The new TodaySkin key
    // adds a [Today] section at the end. The music lines before it are kept byte for byte.
    EXPECT_EQ(folder.readFile("Config/MainConfig.ini"),
              "[music]\r\nclockmusic=a.wav\r\n[system]\r\nclosetype=0\r\n[Today]\r\nskin=3\r\n");
    EXPECT_EQ(folder.readFile("Config/FontConfig.ini"), "[Title]\r\nFont-size=9\r\n");
    // The key is absent from the file, so the read returns the default of keys::TodayFormColor,
    // here "1".
    EXPECT_EQ(files.read(keys::TodayFormColor), "1");
}

// One case per write path: the name used in trace messages, the call, and the file the failure
// must name.
struct FailedWriteCase {
    const char *name;
    std::function<void(const ConfigFiles &)> write;
    const char *file;
};

const FailedWriteCase kFailedWrites[] = {
    {"WriteMainConfig", [](const ConfigFiles &f) { f.WriteMainConfig("System", "Style", "air"); }, "MainConfig.ini"},
    {"WriteFontConfig", [](const ConfigFiles &f) { f.WriteFontConfig("Height", "Formh", "300"); }, "FontConfig.ini"},
};

// The path is expected under programFolder()/Config. The temporary folders used here stay
// writable, so the settings files live in the program folder.
void ExpectRefusalNaming(const FailedWriteCase &c, const ConfigFiles &files)
{
    try {
        c.write(files);
        ADD_FAILURE() << c.name << " succeeded";
    } catch (const ConfigError &error) {
        EXPECT_NE(std::string(error.what()).find((files.programFolder() / "Config" / c.file).string()), std::string::npos)
            << error.what();
    }
}

// A data folder made without Config/ gets it at the first setting written;
// where it cannot be made (a file stands there), the write fails naming the file.
TEST(ConfigFilesTest, AWriteMakesTheConfigFolderOrFailsNamingTheFile)
{
    for (const FailedWriteCase &c : kFailedWrites) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder folder;
        fs::remove_all(folder / "Config");
        // A temporary ConfigFiles is enough: the write itself must create Config/ and the file.
        c.write(ConfigFiles{folder.path()});
        EXPECT_TRUE(fs::exists(folder / "Config" / c.file));

        test::TempProgramFolder blocked;
        fs::remove_all(blocked / "Config");
        // A regular file named Config makes the folder impossible to create.
        blocked.writeFile("Config", "not a folder");
        ExpectRefusalNaming(c, ConfigFiles{blocked.path()});
        // The blocking file is still a plain file, not replaced by a folder.
        EXPECT_TRUE(fs::is_regular_file(blocked / "Config"));
    }
}

TEST(ConfigFilesTest, WritesFailOnAReadOnlyFileAndLeaveIt)
{
    for (const FailedWriteCase &c : kFailedWrites) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder folder;
        const std::string relative = std::string("Config/") + c.file;
        // Both cases write this same text into their own file. The file is then made
        // owner-read-only, and the refused write must keep both its bytes and its mode.
        folder.writeFile(relative, "[Height]\r\nFormh=1\r\n");
        fs::permissions(folder / relative, fs::perms::owner_read);

        ExpectRefusalNaming(c, ConfigFiles{folder.path()});

        EXPECT_EQ(folder.readFile(relative), "[Height]\r\nFormh=1\r\n");
        EXPECT_EQ(fs::status(folder / relative).permissions(), fs::perms::owner_read);
    }
}

TEST(ConfigFilesTest, WindowPlaceFileIsNamedAfterTheExecutable)
{
    test::TempProgramFolder folder;
    // Without a suffix or with .exe, the window-position file is the executable's base name plus
    // .ini, in the program folder.
    EXPECT_EQ(WindowPlaceFile(folder.path(), "Zentick"), folder / "Zentick.ini");
    EXPECT_EQ(WindowPlaceFile(folder.path(), "Zentick.exe"), folder / "Zentick.ini");
}

TEST(StartupSettingsTest, NoSettingsFilesGiveTheDefaults)
{
    test::TempProgramFolder folder;
    const StartupSettings settings = ReadStartupSettings(ConfigFiles{folder.path()});
    // The sounds fall back to files in the program folder's Music directory, given as full paths.
    EXPECT_EQ(settings.reminderSound, (folder / "Music/defult.wav").string());
    EXPECT_EQ(settings.shutdownSound, (folder / "Music/Off.wav").string());
    EXPECT_FALSE(settings.autostart);
    EXPECT_TRUE(settings.hourlyChime);
    EXPECT_TRUE(settings.closeExits);
    EXPECT_EQ(settings.style, "beijing");
    EXPECT_EQ(settings.reminderDisplay, ReminderDisplay::Both);
}

// Popup and notification unless the text names one of them alone.
TEST(StartupSettingsTest, ReminderDisplayReadsItsThreeTexts)
{
    // Only 1 and 2 choose a single display. 0, an unknown number and an empty value all give Both.
    const std::pair<const char *, ReminderDisplay> cases[] = {
        {"Hinttype=0", ReminderDisplay::Both},
        {"Hinttype=1", ReminderDisplay::Popup},
        {"Hinttype=2", ReminderDisplay::Notification},
        {"Hinttype=3", ReminderDisplay::Both},
        {"Hinttype=", ReminderDisplay::Both},
    };
    for (const auto &[line, display] : cases) {
        SCOPED_TRACE(line);
        test::TempProgramFolder folder;
        folder.writeFile("Config/MainConfig.ini", std::string("[System]\r\n") + line + "\r\n");
        EXPECT_EQ(ReadStartupSettings(ConfigFiles{folder.path()}).reminderDisplay, display);
    }
}

// Pairs a line of [System] with the bool field it should set, through a pointer to member, and the
// value that field must take.
struct SwitchCase {
    const char *line;
    bool StartupSettings::*flag;
    bool on;
};

// The switches are inverted: only the exact value 0 turns one on, also when quoted or with spaces
// around the equals sign. "00", "x", 1 and an empty value leave it off, so an empty Closetype
// gives false even though the default with no line is true.
const SwitchCase kSwitches[] = {
    {"Autorun=0", &StartupSettings::autostart, true},
    {"Autorun=1", &StartupSettings::autostart, false},
    {"Autorun=", &StartupSettings::autostart, false},
    {"Autorun=x", &StartupSettings::autostart, false},
    {"autorun = \"0\"", &StartupSettings::autostart, true},
    {"Clocktype=1", &StartupSettings::hourlyChime, false},
    {"Clocktype=00", &StartupSettings::hourlyChime, false},
    {"Closetype=", &StartupSettings::closeExits, false},
    {"Closetype=1", &StartupSettings::closeExits, false},
    {"Closetype=0", &StartupSettings::closeExits, true},
};

TEST(StartupSettingsTest, OnlyZeroTurnsASwitchOn)
{
    for (const SwitchCase &c : kSwitches) {
        SCOPED_TRACE(c.line);
        test::TempProgramFolder folder;
        folder.writeFile("Config/MainConfig.ini", std::string("[System]\r\n") + c.line + "\r\n");
        // .* reads the field that this case's member pointer names from the returned settings.
        EXPECT_EQ(ReadStartupSettings(ConfigFiles{folder.path()}).*c.flag, c.on);
    }
}

// A stored reminder sound is used as the path, converted from its stored bytes. An empty OffMusic
// falls back to the default sound, but an empty Style is kept as "".
TEST(StartupSettingsTest, StoredSoundsAndSkinAreUsedAsTheyAre)
{
    test::TempProgramFolder folder;
    folder.writeFile("Config/MainConfig.ini",
                     "[Music]\r\nClockMusic=/home/u/\xD2\xF4\xC0\xD6.wav\r\nOffMusic=\r\n[System]\r\nStyle=\r\n");
    const StartupSettings settings = ReadStartupSettings(ConfigFiles{folder.path()});
    EXPECT_EQ(settings.reminderSound, "/home/u/音乐.wav");
    EXPECT_EQ(settings.shutdownSound, (folder / "Music/Off.wav").string());
    EXPECT_EQ(settings.style, "");
}

}  // namespace
}  // namespace tockly
