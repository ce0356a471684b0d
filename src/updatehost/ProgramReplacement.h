#pragma once

// Puts a downloaded, verified program in the place of the running one
// without a moment in which the program file is missing: the new file is
// written beside the program ("<program>.new"), its hard link to the old
// program is kept as "<program>.old", then the new file is renamed over the
// program. The old one stays until the new program has started and removes it.

#include <filesystem>
#include <string>

class ProgramReplacement final {
public:
    explicit ProgramReplacement(std::filesystem::path programFile);

    const std::filesystem::path &programFile() const { return m_program; }
    // Where the download is written.
    std::filesystem::path newFile() const;
    std::filesystem::path oldFile() const;

    // Makes the new file executable and renames it over the program, the old
    // one kept. Throws std::system_error naming the file that failed; the
    // program is then unchanged.
    void install() const;
    // The new file removed (a cancelled or refused download).
    void discard() const;
    // Removes the old program left by an update, if any; silent on failure.
    static void RemoveOldProgram(const std::filesystem::path &programFile);

private:
    std::filesystem::path m_program;
};
