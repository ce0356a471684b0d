/*
 * Swaps the program file for a downloaded one. install makes "<program>.new" executable and
 * flushes it to disk. It then keeps a hard link to the current program as "<program>.old", renames
 * the new file over the program, and flushes the folder so the rename is kept. Each failing system
 * call becomes a std::system_error carrying errno and the file's path. discard and
 * RemoveOldProgram remove the side files and ignore any error.
 */
#include "updatehost/ProgramReplacement.h"

#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Appends the suffix to the whole file name in the program's own folder, so "/opt/x/Zentick" with
// ".new" gives "/opt/x/Zentick.new". Keeping it in the same folder keeps the later rename within
// one file system.
std::filesystem::path Beside(const std::filesystem::path &program, const char *suffix)
{
    return program.parent_path() / (program.filename().string() + suffix);
}

[[noreturn]] void Fail(const std::string &what, const std::filesystem::path &file, int error)
{
    throw std::system_error(error, std::generic_category(), what + " " + file.string());
}

}  // namespace

ProgramReplacement::ProgramReplacement(std::filesystem::path programFile)
    : m_program(std::move(programFile))
{
}

std::filesystem::path ProgramReplacement::newFile() const
{
    return Beside(m_program, ".new");
}

std::filesystem::path ProgramReplacement::oldFile() const
{
    return Beside(m_program, ".old");
}

void ProgramReplacement::install() const
{
    const std::filesystem::path fresh = newFile();
    if (::chmod(fresh.c_str(), 0755) != 0)
        Fail("cannot make executable", fresh, errno);
    // The new file's bytes reach the disk before its name replaces the program's.
    const int descriptor = ::open(fresh.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        // errno is saved first because close may overwrite it.
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        Fail("cannot write", fresh, error);
    }
    ::close(descriptor);
    const std::filesystem::path old = oldFile();
    // A leftover .old from an earlier update must go, because link fails on an existing name; a
    // missing one is fine.
    if (::unlink(old.c_str()) != 0 && errno != ENOENT)
        Fail("cannot remove", old, errno);
    // Until the rename, both names point at the running program, so a failure here leaves the
    // program untouched.
    if (::link(m_program.c_str(), old.c_str()) != 0)
        Fail("cannot keep the old program as", old, errno);
    // rename swaps the name in one step, so the program file is never missing; the running process
    // keeps its old file open.
    if (::rename(fresh.c_str(), m_program.c_str()) != 0)
        Fail("cannot replace", m_program, errno);
    // Flushing the folder makes the rename last; the swap has already happened, so a folder that
    // will not open is not an error.
    const int folder = ::open(m_program.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void ProgramReplacement::discard() const
{
    std::error_code ignored;
    std::filesystem::remove(newFile(), ignored);
}

void ProgramReplacement::RemoveOldProgram(const std::filesystem::path &programFile)
{
    std::error_code ignored;
    std::filesystem::remove(Beside(programFile, ".old"), ignored);
}
