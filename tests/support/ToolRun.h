#pragma once

// Running a built command of the project as a process, its standard output
// and standard error caught in files of the test's own program folder.

#include <optional>
#include <string>
#include <vector>

#include "support/TempProgramFolder.h"

namespace tockly::test {

struct ToolRun {
    int exit{-1};  // -1: did not start or did not exit
    std::string out;
    std::string err;
};

// Runs `command` (the program, then its arguments, each passed as it is,
// without a shell) and waits for it; `input`, when given, is its standard input.
ToolRun RunTool(const TempProgramFolder &folder, std::vector<std::string> command,
    const std::optional<std::string> &input = std::nullopt);

}  // namespace tockly::test
