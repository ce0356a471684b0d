#pragma once

// The four helpers for the two settings files of a program folder,
// Config/MainConfig.ini and Config/FontConfig.ini. Each call opens the file,
// performs one read or one write and closes it again: nothing is cached.
// The files live in the program's data folder (DataFolder.h): the program
// folder itself unless that is read-only.

#include <filesystem>
#include <string>

#include "config/ConfigError.h"
#include "config/SettingKey.h"

namespace tockly {

class ConfigFiles final {
public:
    // Throws ConfigError when the program folder is read-only and the user has no data folder.
    explicit ConfigFiles(std::filesystem::path programFolder);

    const std::filesystem::path &programFolder() const { return m_programFolder; }
    const std::filesystem::path &dataFolder() const { return m_dataFolder; }
    std::filesystem::path mainConfigFile() const;  // <data folder>/Config/MainConfig.ini
    std::filesystem::path fontConfigFile() const;  // <data folder>/Config/FontConfig.ini
    std::filesystem::path noteTextFile() const;    // <data folder>/Config/Today.txt

    std::string ReadMainConfig(const std::string &section, const std::string &key, const std::string &defaultValue) const;
    void WriteMainConfig(const std::string &section, const std::string &key, const std::string &value) const;  // throws ConfigError
    std::string ReadFontConfig(const std::string &section, const std::string &key) const;
    void WriteFontConfig(const std::string &section, const std::string &key, const std::string &value) const;  // throws ConfigError

    // A key of the table in SettingKey.h, through the helper of its file.
    std::string read(const SettingKey &key) const;
    void write(const SettingKey &key, const std::string &value) const;  // throws ConfigError

private:
    std::filesystem::path m_programFolder;
    std::filesystem::path m_dataFolder;
};

// The note's window-place file named after the executable: "Zentick" gives
// <data folder>/Zentick.ini, "Zentick.exe" the same.
std::filesystem::path WindowPlaceFile(const std::filesystem::path &programFolder, const std::string &executableName);

}  // namespace tockly
