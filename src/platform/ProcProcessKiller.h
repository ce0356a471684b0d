#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

#include "platform/ProcessKiller.h"

namespace platform {

// Finds processes through a /proc tree and ends them with SIGTERM.
class ProcProcessKiller final : public ProcessKiller {
public:
    // `procRoot`, `ownPid` and `uid` are the real ones unless a test gives a
    // fake /proc tree.
    explicit ProcProcessKiller(std::filesystem::path procRoot = "/proc", pid_t ownPid = ::getpid(),
                               uid_t uid = ::getuid());

    bool EndProcessesByName(const std::string &fileName, const std::filesystem::path &dataFolder) override;

    // The processes EndProcessesByName would end, in ascending process id:
    // those of the user (real uid) whose executable's file name, or failing
    // that whose process name, is the same program name, and one of whose
    // open files lies in `dataFolder`. The own process is left out.
    std::vector<pid_t> MatchingProcesses(std::string_view fileName, const std::filesystem::path &dataFolder) const;

    // Same program name: equal without regard to case once a final ".exe" and
    // the kernel's " (deleted)" mark of a replaced executable are dropped.
    static bool SameProgramName(std::string_view candidate, std::string_view wanted);

private:
    std::filesystem::path m_procRoot;
    pid_t m_ownPid;
    uid_t m_uid;
};

}  // namespace platform
