#pragma once

// A temporary program folder with the shipped note pictures, its settings
// files written in a chosen encoding, and notes made in it.

#include <filesystem>
#include <memory>
#include <string>

#include <QString>

#include "config/ConfigFiles.h"
#include "config/NoteText.h"
#include "note/DesktopNote.h"
#include "support/TempProgramFolder.h"

namespace tockly::test {

class NoteRig final {
public:
    NoteRig()
    {
        for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path{TOCKLY_RESOURCES_DIR} / "Skin"))
            std::filesystem::copy_file(entry.path(), folder / ("Skin/" + entry.path().filename().string()));
    }

    // Lines joined by CR LF, stored in `encoding` with its byte-order mark.
    void writeText(const std::string &relative, const std::string &text,
                   TextCodec::Encoding encoding = TextCodec::Encoding::Gbk) const
    {
        folder.writeFile(relative, NoteText::encode(text, encoding));
    }

    std::unique_ptr<DesktopNote> makeNote(bool compositing = true, bool placesReported = true) const
    {
        return std::make_unique<DesktopNote>(NoteContext{folder.path(), placeFile(), compositing, placesReported});
    }
    std::filesystem::path placeFile() const { return folder / "Zentick.ini"; }

    TempProgramFolder folder;
    ConfigFiles config{folder.path()};
};

}  // namespace tockly::test
