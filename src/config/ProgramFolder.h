#pragma once

#include <filesystem>

namespace tockly {

// The folder of the running executable (symlinks resolved, so a launcher in
// bin/ that links here gives this folder). The shipped files are named
// relative to it; the files the program writes live in its data folder
// (DataFolder.h), which is this folder itself unless it is read-only.
std::filesystem::path ProgramFolder();

}  // namespace tockly
