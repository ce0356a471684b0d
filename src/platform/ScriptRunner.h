#pragma once

// Starting the shutdown script Config/down.bat of the program folder. The
// program only starts it; shutting the computer down is the script's work.

#include <filesystem>

namespace platform {

class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;
    // Starts the script without waiting for it. A missing script starts
    // nothing. True when it was started; callers do not examine it further.
    virtual bool StartShutdownScript() = 0;
};

// Runs the script with /bin/sh, detached, in the program folder.
class ShellScriptRunner final : public ScriptRunner {
public:
    explicit ShellScriptRunner(std::filesystem::path programFolder);
    bool StartShutdownScript() override;

    // <folder>/Config/down.bat
    static std::filesystem::path ShutdownScript(const std::filesystem::path &programFolder);

private:
    std::filesystem::path m_programFolder;
};

}  // namespace platform
