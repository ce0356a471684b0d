/*
 * Checks where the program's writable files go. DataFolder answers the program folder while that
 * folder is writable, and otherwise a Tockly2011 folder under the user's data home. ConfigFiles
 * paths and WindowPlaceFile follow that choice, while programFolder() stays the program folder.
 * UserDataFolder builds the user folder from XDG_DATA_HOME or HOME. StartCommand decides whether
 * autostart runs a launcher on the PATH or the executable itself.
 */
#include "config/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "config/ConfigFiles.h"
#include "config/Launcher.h"
#include "support/ScopedEnvironment.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

namespace fs = std::filesystem;

// A program folder without write bits is read-only for every user, root too,
// like an installed one.
void MakeReadOnly(const test::TempProgramFolder &folder)
{
    // The replace option sets the mode to exactly owner read and execute, clearing every other
    // bit.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
}

// Members are built in declaration order, so m_home exists before m_dataHome points XDG_DATA_HOME
// at its data subfolder. No test touches the real user data folder.
class DataFolderTest : public ::testing::Test {
protected:
    test::TempProgramFolder m_program;
    test::TempProgramFolder m_home;
    test::ScopedEnvironment m_dataHome{"XDG_DATA_HOME", (m_home / "data").string()};
};

TEST_F(DataFolderTest, AWritableProgramFolderKeepsEverything)
{
    const ConfigFiles files{m_program.path()};
    // The write goes to the program folder because that folder is writable.
    files.WriteMainConfig("System", "Closetype", "1");

    EXPECT_EQ(DataFolder(m_program.path()), m_program.path());
    EXPECT_EQ(files.dataFolder(), m_program.path());
    EXPECT_EQ(files.noteTextFile(), m_program / "Config/Today.txt");
    EXPECT_EQ(WindowPlaceFile(m_program.path(), "Zentick"), m_program / "Zentick.ini");
    EXPECT_EQ(m_program.readFile("Config/MainConfig.ini"), "[System]\r\nClosetype=1\r\n");
    // The user data folder is never created while the program folder can be written.
    EXPECT_FALSE(fs::exists(m_home / "data"));
}

TEST_F(DataFolderTest, AReadOnlyProgramFolderLeavesTheWritesToTheUsersDataFolder)
{
    // The user folder and its Config are made before the program folder is locked, so the font
    // write has somewhere to go.
    const fs::path data = m_home / "data/Tockly2011";
    fs::create_directories(data / "Config");
    MakeReadOnly(m_program);
    const ConfigFiles files{m_program.path()};
    files.WriteFontConfig("Height", "Formh", "300");

    // The data folder moves, but programFolder() still reports where the program lives.
    EXPECT_EQ(DataFolder(m_program.path()), data);
    EXPECT_EQ(files.programFolder(), m_program.path());
    EXPECT_EQ(files.mainConfigFile(), data / "Config/MainConfig.ini");
    EXPECT_EQ(files.noteTextFile(), data / "Config/Today.txt");
    EXPECT_EQ(WindowPlaceFile(m_program.path(), "Zentick.exe"), data / "Zentick.ini");
    EXPECT_EQ(m_home.readFile("data/Tockly2011/Config/FontConfig.ini"), "[Height]\r\nFormh=300\r\n");
    EXPECT_FALSE(fs::exists(m_program / "Config/FontConfig.ini"));
}

TEST_F(DataFolderTest, AMissingProgramFolderIsRefusedAndNothingIsMade)
{
    // A missing program folder throws, both from DataFolder and from the ConfigFiles constructor,
    // before any user data folder is made.
    EXPECT_THROW(DataFolder(m_program / "gone"), ConfigError);
    EXPECT_THROW(ConfigFiles{m_program / "gone"}, ConfigError);
    EXPECT_FALSE(fs::exists(m_home / "data"));
}

struct UserFolderCase {
    const char *name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    const char *expected;
};

// XDG_DATA_HOME is used only when it is set, non-empty and absolute. Otherwise HOME/.local/share
// is used, so "" and "d" both fall back. A set data home needs no HOME. Each result ends in
// Tockly2011.
const UserFolderCase kUserFolders[] = {
    {"data home", "/srv/d", "/home/u", "/srv/d/Tockly2011"},
    {"no data home", std::nullopt, "/home/u", "/home/u/.local/share/Tockly2011"},
    {"empty data home", "", "/home/u", "/home/u/.local/share/Tockly2011"},
    {"relative data home", "d", "/home/u", "/home/u/.local/share/Tockly2011"},
    {"data home without a home", "/srv/d", std::nullopt, "/srv/d/Tockly2011"},
};

TEST(UserDataFolderTest, DataHomeOrHome)
{
    for (const UserFolderCase &c : kUserFolders) {
        SCOPED_TRACE(c.name);
        // Each iteration sets or removes both variables, then puts them back when the loop body
        // ends.
        const test::ScopedEnvironment dataHome{"XDG_DATA_HOME", c.dataHome};
        const test::ScopedEnvironment home{"HOME", c.home};
        EXPECT_EQ(UserDataFolder(), fs::path{c.expected});
    }
}

// The autostart entry starts an installed program through its launcher on the
// PATH, a build's or a copied folder's program directly.
TEST(StartCommandTest, LauncherOnlyForAnInstalledProgram)
{
    const test::TempProgramFolder prefix;
    const test::ScopedEnvironment dataHome{"XDG_DATA_HOME", (prefix / "data").string()};
    const fs::path folder = prefix / "lib/tockly2011";
    const fs::path executable = folder / "Zentick";
    const fs::path launcher = prefix / "bin/tockly2011";
    fs::create_directories(folder);
    fs::create_directories(launcher.parent_path());
    prefix.writeFile("lib/tockly2011/Zentick", "");
    // A relative symlink in prefix/bin that resolves to the executable, the way an installed
    // launcher on the PATH would look.
    fs::create_symlink("../lib/tockly2011/Zentick", launcher);

    EXPECT_EQ(StartCommand(folder, executable), executable);  // still writable: a copied folder
    // With the program folder made read-only it counts as installed, and StartCommand names the
    // launcher.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    EXPECT_EQ(StartCommand(folder, executable), launcher);
    fs::remove(launcher);
    EXPECT_EQ(StartCommand(folder, executable), executable);  // no launcher: the program itself
    // Write bits are restored so the temporary prefix can be removed.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

}  // namespace
}  // namespace tockly
