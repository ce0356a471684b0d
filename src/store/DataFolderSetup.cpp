#include "store/DataFolderSetup.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "config/DataFolder.h"
#include "store/TaskTable.h"

namespace tockly {
namespace {

namespace fs = std::filesystem;

// The kinds of shipped Config/ files the program writes; the others there (the
// shutdown script) are always run from the program folder.
constexpr std::array<std::string_view, 2> kWrittenConfigKinds{".ini", ".txt"};

void CopyShippedConfig(const fs::path &programFolder, const fs::path &dataFolder)
{
    const fs::path shipped = programFolder / "Config";
    if (!fs::is_directory(shipped))
        return;
    for (const fs::directory_entry &entry : fs::directory_iterator(shipped)) {
        if (!entry.is_regular_file() || std::ranges::find(kWrittenConfigKinds, entry.path().extension().string())
                                            == kWrittenConfigKinds.end())
            continue;
        const fs::path copy = dataFolder / "Config" / entry.path().filename();
        // The installed defaults may be read-only; the user's copy is the user's to write.
        if (fs::copy_file(entry.path(), copy, fs::copy_options::skip_existing))
            fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
}

void CreateDatabaseOnce(const fs::path &database)
{
    if (fs::exists(database))
        return;
    try {
        TaskTable::Create(database);
    } catch (const DatabaseError &) {
        // The program and the tockly command may start together: one of them makes it.
        if (!fs::exists(database))
            throw;
    }
}

}  // namespace

fs::path PrepareDataFolder(const fs::path &programFolder)
{
    const fs::path dataFolder = DataFolder(programFolder);
    if (dataFolder == programFolder)
        return dataFolder;
    fs::create_directories(dataFolder / "Config");
    fs::create_directories(dataFolder / "LData");
    CopyShippedConfig(programFolder, dataFolder);
    CreateDatabaseOnce(TaskTable::DatabaseFile(programFolder));
    return dataFolder;
}

}  // namespace tockly
