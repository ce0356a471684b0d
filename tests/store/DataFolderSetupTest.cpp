/*
 * Tests PrepareDataFolder, which picks the folder the program keeps its data in. A writable
 * program folder is returned unchanged and nothing is copied. A read-only one makes a user folder
 * under XDG_DATA_HOME/Tockly2011 and returns it. Config files are copied from the program folder
 * with write permission added; down.bat and Task.sql are not copied, and an empty task database is
 * created there. TaskTable::DatabaseFile then points into the user folder. On later starts the
 * user's edited files are kept, and files the package has added since are copied in.
 */
#include "store/DataFolderSetup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/ScopedEnvironment.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

namespace fs = std::filesystem;

class DataFolderSetupTest : public ::testing::Test {
protected:
    DataFolderSetupTest()
    {
        // One file that must be copied, plus a .bat and a .sql that must stay behind.
        m_program.writeFile("Config/MainConfig.ini", "[System]\r\nStyle=beijing\r\n");
        m_program.writeFile("Config/down.bat", "shutdown -h now\n");
        m_program.writeFile("LData/Task.sql", "CREATE TABLE Task (id INTEGER);\n");
    }

    // Installed: no write bits, read-only even for root.
    void installReadOnly() const
    {
        // The replace option removes every other bit, so the ini file is owner-read only and the
        // folder is read and list only.
        fs::permissions(m_program / "Config/MainConfig.ini", fs::perms::owner_read, fs::perm_options::replace);
        fs::permissions(m_program.path(), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    }

    fs::path data() const { return m_home / "data/Tockly2011"; }

    test::TempProgramFolder m_program;
    test::TempProgramFolder m_home;
    // Declared after m_home because it reads m_home's path when built; XDG_DATA_HOME holds that
    // value while the fixture lives.
    test::ScopedEnvironment m_dataHome{"XDG_DATA_HOME", (m_home / "data").string()};
};

TEST_F(DataFolderSetupTest, AWritableProgramFolderIsLeftAsItIs)
{
    EXPECT_EQ(PrepareDataFolder(m_program.path()), m_program.path());
    EXPECT_FALSE(fs::exists(m_program / "LData/QXData.mdb"));
    // A writable program folder makes no user data folder at all.
    EXPECT_FALSE(fs::exists(m_home / "data"));
}

TEST_F(DataFolderSetupTest, FirstStartMakesTheUsersFolderFromTheInstalledDefaults)
{
    installReadOnly();
    EXPECT_EQ(PrepareDataFolder(m_program.path()), data());

    EXPECT_EQ(m_home.readFile("data/Tockly2011/Config/MainConfig.ini"), "[System]\r\nStyle=beijing\r\n");
    // The source ini was owner_read only, yet the copy must be writable so the user can save
    // settings.
    EXPECT_TRUE((fs::status(data() / "Config/MainConfig.ini").permissions() & fs::perms::owner_write) != fs::perms::none);
    EXPECT_FALSE(fs::exists(data() / "Config/down.bat"));
    EXPECT_FALSE(fs::exists(data() / "LData/Task.sql"));
    // The database path is resolved against the user folder even though the program folder is
    // passed.
    EXPECT_EQ(TaskTable::DatabaseFile(m_program.path()), data() / "LData/QXData.mdb");
    EXPECT_TRUE(TaskTable::Open(data() / "LData/QXData.mdb")->AllTasks().empty());
    EXPECT_FALSE(fs::exists(m_program / "LData/QXData.mdb"));
}

TEST_F(DataFolderSetupTest, LaterStartsKeepTheUsersFilesAndAddWhatIsMissing)
{
    installReadOnly();
    PrepareDataFolder(m_program.path());
    m_home.writeFile("data/Tockly2011/Config/MainConfig.ini", "[System]\r\nStyle=air\r\n");
    const fs::path database = data() / "LData/QXData.mdb";
    TaskRecord task;
    task.kind = "闹钟";
    task.title = "kept";
    TaskTable::Open(database)->Insert(tockly::TaskFromRecord(task));
    // An update of the package ships a new default.
    fs::permissions(m_program.path(), fs::perms::owner_write, fs::perm_options::add);
    m_program.writeFile("Config/FontConfig.ini", "[Title]\r\nFont-size=9\r\n");
    installReadOnly();

    PrepareDataFolder(m_program.path());

    // The edited Style=air survives the second PrepareDataFolder; only the missing FontConfig.ini
    // is added.
    EXPECT_EQ(m_home.readFile("data/Tockly2011/Config/MainConfig.ini"), "[System]\r\nStyle=air\r\n");
    EXPECT_EQ(m_home.readFile("data/Tockly2011/Config/FontConfig.ini"), "[Title]\r\nFont-size=9\r\n");
    ASSERT_EQ(TaskTable::Open(database)->AllTasks().size(), 1U);
    EXPECT_EQ(TaskTable::Open(database)->AllTasks()[0].title, "kept");
}

}  // namespace
}  // namespace tockly
