/*
 * Picks the autostart command: for a program folder /usr/lib/tockly2011, /usr/bin/tockly2011 when
 * installed and leading to the executable, else the executable.
 */
#include "config/Launcher.h"

#include <system_error>

#include "config/DataFolder.h"

namespace tockly {

std::filesystem::path StartCommand(const std::filesystem::path &programFolder, const std::filesystem::path &executable)
{
    std::error_code error;
    const bool installed = DataFolder(programFolder) != programFolder;
    const std::filesystem::path launcher = programFolder.parent_path().parent_path() / "bin" / "tockly2011";
    // A missing launcher sets error and yields false.
    if (installed && std::filesystem::equivalent(launcher, executable, error))
        return launcher;
    return executable;
}

}  // namespace tockly
