#pragma once

#include <filesystem>

namespace tockly {

// Readies the data folder of a program folder at start (the program's and the
// tockly command's) and returns it. A program folder that keeps its own data
// is left exactly as it is. A user's data folder is made on first start from
// the installed defaults: Config/ receives the shipped settings and text files
// it does not have yet, and LData/ an empty task database when it has none;
// nothing that exists is ever replaced. Throws ConfigError, DatabaseError or
// std::filesystem::filesystem_error naming what failed.
std::filesystem::path PrepareDataFolder(const std::filesystem::path &programFolder);

}  // namespace tockly
