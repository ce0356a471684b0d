/*
 * Finds processes of the same real user that run the named program and hold a file open under a
 * given data folder, and sends each of them SIGTERM. MatchingProcesses resolves the folder once,
 * then checks every numeric entry in turn: the uid from status, the name from the exe link or else
 * from comm, and finally the fd links. EndProcessesByName only signals what MatchingProcesses
 * returns. The root, own pid and uid come from the constructor, so a fake tree can stand in for
 * /proc.
 */
#include "platform/ProcProcessKiller.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <csignal>
#include <fstream>
#include <optional>
#include <system_error>

namespace platform {

namespace {

// Example: "zentick.exe (deleted)" and "Zentick" both give the key "ZENTICK". The mark is stripped
// before the case change, so it matches only in lower case.
std::string programKey(std::string_view name)
{
    constexpr std::string_view kDeleted = " (deleted)";
    if (name.ends_with(kDeleted))
        name.remove_suffix(kDeleted.size());
    std::string key(name);
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (key.ends_with(".EXE"))
        key.resize(key.size() - 4);
    return key;
}

std::optional<pid_t> pidOf(const std::filesystem::path &entry)
{
    const std::string name = entry.filename().string();
    pid_t pid{};
    // Only names made entirely of digits count: "self" or "1a" give nothing, and a number too
    // large for pid_t fails in from_chars.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc{} || end != name.data() + name.size())
        return std::nullopt;
    return pid;
}

// The real uid from the "Uid:" line of /proc/<pid>/status.
std::optional<uid_t> realUidOf(const std::filesystem::path &processFolder)
{
    std::ifstream status(processFolder / "status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Uid:")) {
            uid_t uid{};
            const char *first = line.data() + 4;
            const char *last = line.data() + line.size();
            while (first != last && (*first == ' ' || *first == '\t'))
                ++first;
            // A Uid: line lists several uids; from_chars stops at the first gap, so only the
            // first, the real uid, is read.
            if (std::from_chars(first, last, uid).ec == std::errc{})
                return uid;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The file name of the executable; empty when the link cannot be read.
std::string executableNameOf(const std::filesystem::path &processFolder)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(processFolder / "exe", error);
    return error ? std::string() : target.filename().string();
}

// The kernel's process name (at most 15 characters).
std::string processNameOf(const std::filesystem::path &processFolder)
{
    std::ifstream comm(processFolder / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Whether one of the process's open files (the links under fd/) lies in
// `folder`, given as an absolute path without a trailing separator.
bool holdsFileIn(const std::filesystem::path &processFolder, const std::string &folder)
{
    std::error_code error;
    for (const auto &descriptor : std::filesystem::directory_iterator(processFolder / "fd", error)) {
        std::error_code linkError;
        const std::string target = std::filesystem::read_symlink(descriptor.path(), linkError).string();
        // The separator check keeps "/data2/x" from matching the folder "/data", and the folder
        // itself, held open as a directory, does not count.
        if (!linkError && target.size() > folder.size() && target.starts_with(folder) && target[folder.size()] == '/')
            return true;
    }
    return false;
}

}  // namespace

ProcProcessKiller::ProcProcessKiller(std::filesystem::path procRoot, pid_t ownPid, uid_t uid)
    : m_procRoot(std::move(procRoot)), m_ownPid(ownPid), m_uid(uid)
{
}

bool ProcProcessKiller::SameProgramName(std::string_view candidate, std::string_view wanted)
{
    return !candidate.empty() && programKey(candidate) == programKey(wanted);
}

std::vector<pid_t> ProcProcessKiller::MatchingProcesses(std::string_view fileName,
                                                         const std::filesystem::path &dataFolder) const
{
    std::vector<pid_t> matches;
    std::error_code error;
    // The kernel names open files by their resolved absolute paths.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(dataFolder, error);
    // A folder that cannot be resolved matches no process, so nothing is ended.
    if (error || folder.empty())
        return matches;
    std::string folderText = folder.string();
    // Drops trailing slashes so holdsFileIn can add exactly one; a lone "/" is kept.
    while (folderText.size() > 1 && folderText.back() == '/')
        folderText.pop_back();
    for (const auto &entry : std::filesystem::directory_iterator(m_procRoot, error)) {
        const std::optional<pid_t> pid = pidOf(entry.path());
        // Cheap tests come first: a non-numeric name, this very process, or an unreadable or
        // foreign uid skips the entry before the exe link and fd directory are read.
        if (!pid || *pid == m_ownPid || realUidOf(entry.path()) != m_uid)
            continue;
        if ((SameProgramName(executableNameOf(entry.path()), fileName)
             || SameProgramName(processNameOf(entry.path()), fileName))
            && holdsFileIn(entry.path(), folderText))
            matches.push_back(*pid);
    }
    std::ranges::sort(matches);
    return matches;
}

bool ProcProcessKiller::EndProcessesByName(const std::string &fileName, const std::filesystem::path &dataFolder)
{
    bool ended = false;
    for (const pid_t pid : MatchingProcesses(fileName, dataFolder))
        ended = ::kill(pid, SIGTERM) == 0;
    return ended;
}

}  // namespace platform
