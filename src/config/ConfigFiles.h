#pragma once

// The four helpers for the two settings files of a program folder,
// Config/MainConfig.ini and Config/FontConfig.ini. Each call opens the file,
// performs one read or one write and closes it again: nothing is cached.

#include <filesystem>
#include <string>

#include "config/ConfigError.h"
#include "config/SettingKey.h"

namespace tockly {

class ConfigFiles final {
public:
    explicit ConfigFiles(std::filesystem::path programFolder);

    const std::filesystem::path &programFolder() const { return m_programFolder; }
    std::filesystem::path mainConfigFile() const;  // <folder>/Config/MainConfig.ini
    std::filesystem::path fontConfigFile() const;  // <folder>/Config/FontConfig.ini
    std::filesystem::path noteTextFile() const;    // <folder>/Config/Today.txt

    std::string ReadMainConfig(const std::string &section, const std::string &key, const std::string &defaultValue) const;
    void WriteMainConfig(const std::string &section, const std::string &key, const std::string &value) const;  // throws ConfigError
    std::string ReadFontConfig(const std::string &section, const std::string &key) const;
    void WriteFontConfig(const std::string &section, const std::string &key, const std::string &value) const;  // throws ConfigError

    // A key of the table in SettingKey.h, through the helper of its file.
    std::string read(const SettingKey &key) const;
    void write(const SettingKey &key, const std::string &value) const;  // throws ConfigError

private:
    std::filesystem::path m_programFolder;
};

// The note's window-place file beside the executable: "Zentick" gives
// <folder>/Zentick.ini, "Zentick.exe" the same.
std::filesystem::path WindowPlaceFile(const std::filesystem::path &programFolder, const std::string &executableName);

}  // namespace tockly
