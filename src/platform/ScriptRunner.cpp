#include "platform/ScriptRunner.h"

#include <system_error>

#include <QString>

#include "platform/UserEnvironment.h"

namespace platform {

ShellScriptRunner::ShellScriptRunner(std::filesystem::path programFolder) : m_programFolder{std::move(programFolder)} {}

bool ShellScriptRunner::StartShutdownScript()
{
    const std::filesystem::path script = ShutdownScript(m_programFolder);
    std::error_code error;
    if (!std::filesystem::is_regular_file(script, error))
        return false;
    // The script keeps its Windows name but is a shell script here; it needs no execute bit.
    return StartForUser(QStringLiteral("/bin/sh"), {QString::fromStdString(script.string())},
        QString::fromStdString(m_programFolder.string()));
}

std::filesystem::path ShellScriptRunner::ShutdownScript(const std::filesystem::path &programFolder)
{
    return programFolder / "Config" / "down.bat";
}

}  // namespace platform
