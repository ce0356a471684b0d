#pragma once

// Where the program keeps the files it writes: the settings and note files in
// Config/, the task database LData/QXData.mdb and the note's window-place file.
// A program folder the user may write (a build's staged folder, a copied
// portable folder) keeps them itself, exactly as always. An installed program
// folder is read-only; its users keep their own files in their data folder,
// laid out as in the program folder. Shipped read-only files (sounds, skins,
// pages, the shutdown script, the table's schema) are always read from the
// program folder.

#include <filesystem>

namespace tockly {

// The program folder itself when this process may write it, otherwise the
// user's data folder. Throws ConfigError when the program folder does not
// exist, or when a user's data folder is needed but none can be named.
std::filesystem::path DataFolder(const std::filesystem::path &programFolder);

// $XDG_DATA_HOME/Tockly2011, or ~/.local/share/Tockly2011 when XDG_DATA_HOME
// is unset, empty or relative. The home comes from HOME, else from the
// password database.
std::filesystem::path UserDataFolder();

}  // namespace tockly
