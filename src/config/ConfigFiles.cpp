/*
 * Names the settings, note and window-place files of a program folder, and reads or writes single
 * keys of the two INI files through a fresh IniFile on each call. The data folder is chosen once,
 * in the constructor, so the object keeps using it even if write access to the program folder
 * changes later. read and write send a SettingKey to the font or main file according to its file
 * field.
 */
#include "config/ConfigFiles.h"

#include <utility>

#include "config/DataFolder.h"
#include "config/IniFile.h"

namespace tockly {

ConfigFiles::ConfigFiles(std::filesystem::path programFolder)
    : m_programFolder{std::move(programFolder)}, m_dataFolder{DataFolder(m_programFolder)}
{
}

std::filesystem::path ConfigFiles::mainConfigFile() const
{
    // Each call only builds a path; no file or folder is touched.
    return m_dataFolder / "Config" / "MainConfig.ini";
}

std::filesystem::path ConfigFiles::fontConfigFile() const
{
    return m_dataFolder / "Config" / "FontConfig.ini";
}

std::filesystem::path ConfigFiles::noteTextFile() const
{
    return m_dataFolder / "Config" / "Today.txt";
}

std::string ConfigFiles::ReadMainConfig(const std::string &section, const std::string &key,
                                        const std::string &defaultValue) const
{
    return IniFile{mainConfigFile()}.read(section, key, defaultValue);
}

namespace {

// A data folder made by hand (or by init-db of an older version) may lack
// Config/: the first setting written makes it. What cannot be made is told
// by the write that follows.
const std::filesystem::path &withFolder(const std::filesystem::path &file)
{
    std::error_code ignored;
    // create_directory makes only the last level, so a missing data folder is not created here; an
    // existing Config/ is no error.
    std::filesystem::create_directory(file.parent_path(), ignored);
    return file;
}

}  // namespace

void ConfigFiles::WriteMainConfig(const std::string &section, const std::string &key, const std::string &value) const
{
    IniFile{withFolder(mainConfigFile())}.write(section, key, value);
}

std::string ConfigFiles::ReadFontConfig(const std::string &section, const std::string &key) const
{
    // A missing font key reads as an empty string, since font keys have no default of their own.
    return IniFile{fontConfigFile()}.read(section, key, "");
}

void ConfigFiles::WriteFontConfig(const std::string &section, const std::string &key, const std::string &value) const
{
    IniFile{withFolder(fontConfigFile())}.write(section, key, value);
}

std::string ConfigFiles::read(const SettingKey &key) const
{
    const std::string section{key.section};
    const std::string name{key.key};
    if (key.file == SettingKey::File::Font)
        return ReadFontConfig(section, name);
    // Only keys of the main file use the key's defaultValue.
    return ReadMainConfig(section, name, std::string(key.defaultValue));
}

void ConfigFiles::write(const SettingKey &key, const std::string &value) const
{
    const std::string section{key.section};
    const std::string name{key.key};
    if (key.file == SettingKey::File::Font)
        WriteFontConfig(section, name, value);
    else
        WriteMainConfig(section, name, value);
}

std::filesystem::path WindowPlaceFile(const std::filesystem::path &programFolder, const std::string &executableName)
{
    // This file sits directly in the data folder, beside Config/ rather than inside it.
    return DataFolder(programFolder) / std::filesystem::path{executableName}.replace_extension(".ini");
}

}  // namespace tockly
