/*
 * Reads whole files and replaces them through a temporary file beside them, using POSIX calls.
 * replace checks the folder and the old file first, so most refusals happen before anything is
 * created. The bytes then go to a freshly created temporary, which takes the old file's mode and,
 * where possible, its owner; it is flushed, closed and renamed over the target, and finally the
 * folder is flushed. Every failure after the temporary exists unlinks it, so the target keeps its
 * old bytes.
 */
#include "config/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/ConfigError.h"

namespace tockly {
namespace {

[[noreturn]] void Fail(const std::filesystem::path &file, const std::string &reason)
{
    throw ConfigError("cannot write " + file.string() + ": " + reason);
}

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

bool IsWritable(const std::filesystem::path &path, const struct stat &status)
{
    // access() alone is not enough, since it succeeds for root on any path; a path with no write
    // bit is treated as read-only.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

class FileDescriptor final {
public:
    explicit FileDescriptor(int fd) : m_fd{fd} {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    // Hands the descriptor over so the destructor does not close it a second time.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // write may take fewer bytes than asked; the rest goes out in the following rounds, and an
        // interrupted call is retried.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A fresh name beside the file; the leading dot keeps it out of plain listings.
std::filesystem::path TemporaryName(const std::filesystem::path &file)
{
    // The process id and a per-process counter keep two processes, or two replaces in one process,
    // from picking the same name. O_EXCL below fails rather than reuse a name that already exists.
    static std::atomic<unsigned> counter{0};
    std::string name{"."};
    name += file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return file.parent_path() / name;
}

// Makes sure the rename itself reaches the disk; a failure here leaves a
// complete file either way, so it is not reported.
void SyncFolder(const std::filesystem::path &folder)
{
    FileDescriptor fd{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

}  // namespace

std::optional<std::string> AtomicFile::read(const std::filesystem::path &file, std::error_code &error)
{
    error.clear();
    FileDescriptor fd{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (fd.get() < 0) {
        error.assign(errno, std::generic_category());
        return std::nullopt;
    }
    std::string bytes;
    // Reads in 64 KiB chunks until read returns 0, so an empty file gives an empty string rather
    // than nothing.
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0)
            return bytes;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            error.assign(errno, std::generic_category());
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

void AtomicFile::replace(const std::filesystem::path &file, std::string_view bytes)
{
    // A bare file name lives in the current folder, whose path is then ".".
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path{"."} : file.parent_path();
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode))
        Fail(file, "the folder " + folder.string() + " does not exist");
    if (!IsWritable(folder, folderStatus))
        Fail(file, "the folder " + folder.string() + " is read-only");

    struct stat oldStatus {};
    const bool exists = ::stat(file.c_str(), &oldStatus) == 0;
    // stat failing with ENOENT just means a new file; any other failure is reported.
    if (!exists && errno != ENOENT)
        Fail(file, ErrnoText(errno));
    if (exists && !S_ISREG(oldStatus.st_mode))
        Fail(file, "not a plain file");
    if (exists && !IsWritable(file, oldStatus))
        Fail(file, "the file is read-only");

    const std::filesystem::path temporary = TemporaryName(file);
    // Mode 0666 lets the umask decide for a new file, as for any other file.
    FileDescriptor fd{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    if (fd.get() < 0)
        Fail(file, ErrnoText(errno));

    // errno is passed as an argument, so it is read before unlink can change it.
    const auto failAndRemove = [&](int error) {
        ::unlink(temporary.c_str());
        Fail(file, ErrnoText(error));
    };
    if (exists) {
        // The mask keeps the permission and set-id bits and drops the file type bits.
        if (::fchmod(fd.get(), oldStatus.st_mode & 07777) != 0)
            failAndRemove(errno);
        // Keeps the owner where the writer may (root writing a user's file);
        // otherwise the new file is the writer's, like any file it replaces.
        if (oldStatus.st_uid != ::geteuid() || oldStatus.st_gid != ::getegid()) {
            // A failed fchown is ignored; the new file then belongs to the writer.
            [[maybe_unused]] const int ignored = ::fchown(fd.get(), oldStatus.st_uid, oldStatus.st_gid);
        }
    }
    if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0)
        failAndRemove(errno);
    // close can report a deferred write error, so its result is checked as well.
    if (::close(fd.release()) != 0)
        failAndRemove(errno);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        failAndRemove(errno);
    SyncFolder(folder);
}

bool MayWrite(const std::filesystem::path &path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && IsWritable(path, status);
}

}  // namespace tockly
