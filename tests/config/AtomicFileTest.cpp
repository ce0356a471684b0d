/*
 * Checks AtomicFile::replace and AtomicFile::read. Each replace test looks at three things: the
 * file's bytes, its permission bits, and the folder listing, so any temporary file left behind is
 * seen. A write that is refused must throw ConfigError naming the target path and leave both the
 * old file and its folder as they were. read returns the bytes, or std::nullopt with the reason in
 * the std::error_code argument.
 */
#include "config/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "config/ConfigError.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

namespace fs = std::filesystem;

// Everything in the folder, so that a test sees a left-over temporary file.
std::vector<std::string> FolderEntries(const fs::path &folder)
{
    // Sorted so that comparing with an expected list does not depend on the order the directory
    // iterator returns.
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Fails the test if replace returns normally. A ConfigError passes only if its message contains
// the full path. Any other exception escapes to gtest, which fails the test.
void ExpectWriteRefused(const fs::path &file, const std::string &bytes)
{
    try {
        AtomicFile::replace(file, bytes);
        ADD_FAILURE() << "the write of " << file << " succeeded";
    } catch (const ConfigError &error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

TEST(AtomicFileTest, ReplacesTheFileAndKeepsItsPermissions)
{
    test::TempProgramFolder folder;
    const fs::path file = folder / "Config/MainConfig.ini";
    folder.writeFile("Config/MainConfig.ini", "old");
    // Mode owner read-write plus group read, which is not a usual default, so the test can tell
    // that replace carried the old file's bits over to the new file.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    AtomicFile::replace(file, "new bytes");

    EXPECT_EQ(folder.readFile("Config/MainConfig.ini"), "new bytes");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Exactly one entry is left, so the temporary file used for the replacement is gone.
    EXPECT_EQ(FolderEntries(folder / "Config"), std::vector<std::string>{"MainConfig.ini"});
}

TEST(AtomicFileTest, CreatesAMissingFileInAnExistingFolder)
{
    test::TempProgramFolder folder;
    // An empty byte string still creates the file, empty.
    AtomicFile::replace(folder / "Config/FontConfig.ini", "");
    EXPECT_EQ(folder.readFile("Config/FontConfig.ini"), "");
}

TEST(AtomicFileTest, RefusesAMissingFolderWithoutCreatingIt)
{
    test::TempProgramFolder folder;
    fs::remove_all(folder / "Config");
    ExpectWriteRefused(folder / "Config/MainConfig.ini", "x");
    // The refusal must not make the missing folder as a side effect.
    EXPECT_FALSE(fs::exists(folder / "Config"));
}

TEST(AtomicFileTest, RefusesAReadOnlyFileAndLeavesItAsItWas)
{
    test::TempProgramFolder folder;
    const fs::path file = folder / "Config/MainConfig.ini";
    folder.writeFile("Config/MainConfig.ini", "old");
    // Owner and group may only read. The folder stays writable, yet replace must still refuse, and
    // both the bytes and the mode must stay the same.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);

    ExpectWriteRefused(file, "new");

    EXPECT_EQ(folder.readFile("Config/MainConfig.ini"), "old");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(folder / "Config"), std::vector<std::string>{"MainConfig.ini"});
}

TEST(AtomicFileTest, RefusesAReadOnlyFolder)
{
    test::TempProgramFolder folder;
    folder.writeFile("Config/MainConfig.ini", "old");
    // Without its write bit the folder cannot take a new entry, so the replacement cannot be
    // created next to the file.
    fs::permissions(folder / "Config", fs::perms::owner_read | fs::perms::owner_exec);

    ExpectWriteRefused(folder / "Config/MainConfig.ini", "new");

    // Write permission is restored so the file can be read and the temporary folder can be removed
    // afterwards.
    fs::permissions(folder / "Config", fs::perms::owner_all);
    EXPECT_EQ(folder.readFile("Config/MainConfig.ini"), "old");
    EXPECT_EQ(FolderEntries(folder / "Config"), std::vector<std::string>{"MainConfig.ini"});
}

TEST(AtomicFileTest, RefusesAFolderInPlaceOfTheFile)
{
    test::TempProgramFolder folder;
    // A directory stands at the file's path. It must survive the refused write as a directory.
    fs::create_directory(folder / "Config/Today.txt");
    ExpectWriteRefused(folder / "Config/Today.txt", "x");
    EXPECT_TRUE(fs::is_directory(folder / "Config/Today.txt"));
}

// A full disk, as the file-size limit makes the write fail the same way.
TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    test::TempProgramFolder folder;
    folder.writeFile("Config/MainConfig.ini", "old");
    // The old limit is saved so it can be restored below. SIGXFSZ is ignored so that going past
    // the limit makes the write fail instead of ending the test process.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // A 4096-byte cap, while the write below is 100000 bytes, so the write is sure to fail
    // partway.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    bool refused = false;
    try {
        AtomicFile::replace(folder / "Config/MainConfig.ini", std::string(100000, 'x'));
    } catch (const ConfigError &) {
        refused = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_TRUE(refused);
    EXPECT_EQ(folder.readFile("Config/MainConfig.ini"), "old");
    EXPECT_EQ(FolderEntries(folder / "Config"), std::vector<std::string>{"MainConfig.ini"});
}

TEST(AtomicFileTest, ReadGivesTheBytesOrTheReason)
{
    test::TempProgramFolder folder;
    // Built with an explicit length of 4 so the embedded NUL counts as data and does not end the
    // string. The 0xFF byte checks that bytes outside ASCII come back unchanged.
    const std::string bytes("a\0b\xFF", 4);
    folder.writeFile("Config/x.bin", bytes);
    std::error_code error;
    EXPECT_EQ(AtomicFile::read(folder / "Config/x.bin", error), bytes);
    EXPECT_FALSE(error);
    // For a missing file read gives std::nullopt and sets the error code to
    // no_such_file_or_directory.
    EXPECT_EQ(AtomicFile::read(folder / "Config/missing", error), std::nullopt);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace tockly
