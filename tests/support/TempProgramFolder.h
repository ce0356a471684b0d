#pragma once

#include <filesystem>
#include <string>

namespace tockly::test {

// A fresh program folder under the system's temporary folder, with the
// sub-folders Config, LData, Music and Skin; removed again on destruction.
class TempProgramFolder final {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder &) = delete;
    TempProgramFolder &operator=(const TempProgramFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(const std::string &relative) const { return m_path / relative; }

    void writeFile(const std::string &relative, const std::string &bytes) const;
    std::string readFile(const std::string &relative) const;

private:
    std::filesystem::path m_path;
};

}  // namespace tockly::test
