/*
 * Finds the program folder from the /proc/self/exe link, which names the running executable's
 * file.
 */
#include "config/ProgramFolder.h"

#include <stdexcept>

namespace tockly {

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::runtime_error("cannot find the program folder: /proc/self/exe: " + error.message());
    return executable.parent_path();
}

}  // namespace tockly
