#pragma once

#include <filesystem>

namespace tockly {

// The folder of the running executable. Every file the program reads or
// writes is named relative to it.
std::filesystem::path ProgramFolder();

}  // namespace tockly
