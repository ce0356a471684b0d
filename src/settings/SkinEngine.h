#pragma once

// The look of every window: the standard look built into the program, and
// over it one of the skins of the program folder, Skin/<name>.qss. A new skin
// restyles all open windows at once (one application-wide style sheet).

#include <filesystem>
#include <string>

#include <QString>

class SkinEngine final {
public:
    explicit SkinEngine(std::filesystem::path programFolder);

    // Restyles every open window, and those made later, with styleSheet(name).
    void apply(const std::string &name) const;

    // The standard look followed by the skin's sheet. The empty name, a name
    // that is not a file name, and a skin file that cannot be read give the
    // standard look alone, and nothing is reported.
    QString styleSheet(const std::string &name) const;

    static QString StandardLook();

private:
    std::filesystem::path m_skinFolder;  // <program folder>/Skin
};
