#pragma once

// What starts the program from outside (the session's autostart entry): an
// installed program is started through its launcher on the PATH, so that the
// entry survives an upgrade that moves the program folder; a build's or a
// copied folder's program is started directly.

#include <filesystem>

namespace tockly {

// `<prefix>/bin/tockly2011` when `programFolder` is an installed, read-only
// `<prefix>/lib/tockly2011` whose launcher leads to `executable`; otherwise
// `executable` itself.
std::filesystem::path StartCommand(const std::filesystem::path &programFolder, const std::filesystem::path &executable);

}  // namespace tockly
