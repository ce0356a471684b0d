#pragma once

// Running the built tockly command with shell words (quoted moments) against
// a program folder of the test's own.

#include <string>

#include "support/ToolRun.h"

namespace tockly::test {

inline ToolRun RunTockly(const TempProgramFolder &folder, const std::string &arguments)
{
    return RunTool(folder, {"/bin/sh", "-c",
                            std::string{TOCKLY_EXECUTABLE} + " " + arguments + " --folder '" + folder.path().string() + "'"});
}

}  // namespace tockly::test
