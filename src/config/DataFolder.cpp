/*
 * Chooses the folder that written files go to: the program folder when this process may write it,
 * otherwise a per-user folder named from XDG_DATA_HOME, HOME or the password database, in that
 * order. No folder is created here.
 */
#include "config/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "config/AtomicFile.h"
#include "config/ConfigError.h"

namespace tockly {
namespace {

// An environment path counts only when it is absolute, as the XDG rules say.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char *name)
{
    const char *value = std::getenv(name);
    // Unset, empty and relative values all count as absent, so "data" or "" falls through to the
    // home folder.
    if (value == nullptr || value[0] != '/')
        return std::nullopt;
    return std::filesystem::path{value};
}

std::filesystem::path HomeFolder()
{
    if (std::optional<std::filesystem::path> home = AbsoluteFromEnvironment("HOME"))
        return *home;
    const passwd *user = ::getpwuid(::geteuid());
    if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/')
        throw ConfigError("cannot find the user's data folder: neither XDG_DATA_HOME nor HOME is set, and user "
                          + std::to_string(::geteuid()) + " has no home folder");
    return std::filesystem::path{user->pw_dir};
}

}  // namespace

std::filesystem::path UserDataFolder()
{
    const std::optional<std::filesystem::path> dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    return (dataHome ? *dataHome : HomeFolder() / ".local" / "share") / "Tockly2011";
}

std::filesystem::path DataFolder(const std::filesystem::path &programFolder)
{
    std::error_code error;
    // The error_code form keeps is_directory from throwing; any failure reads as a missing folder.
    if (!std::filesystem::is_directory(programFolder, error))
        throw ConfigError("the program folder " + programFolder.string() + " does not exist");
    // MayWrite also checks the write bits, so even root gets the user folder when the program
    // folder has no write bits.
    if (MayWrite(programFolder))
        return programFolder;
    return UserDataFolder();
}

}  // namespace tockly
