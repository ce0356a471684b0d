#pragma once

// Whole-file access for the settings and note files: a file is read in one go
// and replaced as a whole, so that a crash or a full disk never leaves a
// half-written file behind.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tockly {

class AtomicFile final {
public:
    // The bytes of the file, or nothing with the reason in error when it
    // cannot be read (missing, a folder, no permission).
    static std::optional<std::string> read(const std::filesystem::path &file, std::error_code &error);

    // Replaces the file by the bytes: they go to a new file in the same folder,
    // which is flushed to disk and then renamed over the old one. The file keeps
    // its permissions. Throws ConfigError naming the file when its folder is
    // missing or read-only, when the file is read-only, or when the bytes
    // cannot be written; the old file is then left as it was. Never creates
    // a folder.
    static void replace(const std::filesystem::path &file, std::string_view bytes);
};

// Whether this process may write the file or folder. Root passes access() on
// anything, so the write bits count too: a path without any of them is
// read-only for every user.
bool MayWrite(const std::filesystem::path &path);

}  // namespace tockly
