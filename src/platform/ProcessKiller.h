#pragma once

// Ends the running copies of a program on one data folder, found by its
// executable's file name. Tests use a fake, so that no test ever ends a real
// process.

#include <filesystem>
#include <string>

namespace platform {

class ProcessKiller {
public:
    virtual ~ProcessKiller() = default;

    // Ends every other process of this user whose executable file name equals
    // `fileName` without regard to case, where "Zentick.exe" and "Zentick" name
    // the same program, and which has a file in `dataFolder` open (its task
    // database, its lock): a copy working on another data folder (another
    // portable copy, a test's copy) is left alone. The calling process is
    // never among them: it ends itself afterwards by leaving its event loop.
    // Processes that cannot be ended are skipped. True when the last
    // termination tried succeeded.
    virtual bool EndProcessesByName(const std::string &fileName, const std::filesystem::path &dataFolder) = 0;
};

}  // namespace platform
