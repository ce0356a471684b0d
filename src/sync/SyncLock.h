#pragma once

// Keeps two sync rounds on one program folder apart (the program's and a
// `tockly sync`): an exclusive lock on LData/sync.lock in the data folder,
// held while the object lives. The system drops it when the holder ends,
// even by kill -9, so a stopped round never blocks the next.

#include <filesystem>
#include <optional>

namespace tockly::sync {

class SyncLock final {
public:
    // None when another round holds the lock. Throws std::system_error when
    // the lock file cannot be opened.
    static std::optional<SyncLock> TryTake(const std::filesystem::path &databaseFile);

    ~SyncLock();
    SyncLock(SyncLock &&other) noexcept;
    SyncLock &operator=(SyncLock &&) = delete;
    SyncLock(const SyncLock &) = delete;
    SyncLock &operator=(const SyncLock &) = delete;

private:
    explicit SyncLock(int fd) : m_fd(fd) {}
    int m_fd{-1};
};

}  // namespace tockly::sync
