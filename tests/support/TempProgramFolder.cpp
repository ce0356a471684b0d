/*
 * Makes a uniquely named folder under the system's temporary folder with the sub-folders a program
 * folder has, and removes it with everything in it on destruction. writeFile and readFile take
 * paths relative to it, move raw bytes and throw std::runtime_error when they fail.
 */
#include "support/TempProgramFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tockly::test {

TempProgramFolder::TempProgramFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tockly-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a writable
    // std::string; the folder it makes is open to its owner only.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary program folder from " + pattern);
    m_path = pattern;
    for (const char *folder : {"Config", "LData", "Music", "Skin"})
        std::filesystem::create_directories(m_path / folder);
}

TempProgramFolder::~TempProgramFolder()
{
    std::error_code ignored;
    // Gives the owner every right on the folder itself before removing it, and collects errors in
    // `ignored` so the destructor never throws.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void TempProgramFolder::writeFile(const std::string &relative, const std::string &bytes) const
{
    const std::filesystem::path file = m_path / relative;
    // Missing folders on the way are made first, so a path such as "Config/a.ini" can be written
    // into a fresh folder.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write test file " + file.string());
}

std::string TempProgramFolder::readFile(const std::string &relative) const
{
    std::ifstream in(m_path / relative, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read test file " + (m_path / relative).string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tockly::test
