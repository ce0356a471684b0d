/*
 * Takes an exclusive flock on sync.lock beside the database file for the returned object, whose
 * destructor closes the descriptor and so releases the lock; a move leaves the source holding -1.
 */
#include "sync/SyncLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tockly::sync {

std::optional<SyncLock> SyncLock::TryTake(const std::filesystem::path &databaseFile)
{
    const std::filesystem::path file = databaseFile.parent_path() / "sync.lock";
    // O_CLOEXEC keeps a started child process from inheriting the descriptor, and the lock with
    // it.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            return std::nullopt;
        throw std::system_error(error, std::generic_category(), "cannot lock " + file.string());
    }
    return SyncLock(fd);
}

SyncLock::~SyncLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

SyncLock::SyncLock(SyncLock &&other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

}  // namespace tockly::sync
