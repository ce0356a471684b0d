#pragma once

// Running the built tockly command as a process against a program folder of
// the test's own.

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "support/TempProgramFolder.h"

namespace tockly::test {

struct ToolRun {
    std::string output;
    std::string errors;
    int exitCode;
};

// Runs tockly with `arguments` (shell words) and --folder; its standard error
// goes to a file beside the program folder's own.
inline ToolRun RunTockly(const TempProgramFolder &folder, const std::string &arguments)
{
    const std::string command = std::string{TOCKLY_EXECUTABLE} + " " + arguments + " --folder '"
        + folder.path().string() + "' 2>'" + (folder / "errors.txt").string() + "'";
    FILE *pipe = ::popen(command.c_str(), "r");
    ToolRun run{{}, {}, -1};
    if (pipe == nullptr)
        return run;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        run.output += buffer.data();
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = folder.readFile("errors.txt");
    return run;
}

}  // namespace tockly::test
