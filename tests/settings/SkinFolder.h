#pragma once

// The six shipped skins, copied into a test's own program folder.

#include <array>
#include <filesystem>
#include <string>

#include "support/TempProgramFolder.h"

namespace tockly::test {

inline constexpr std::array<const char *, 6> kSkinNames{"air", "beijing", "UnderWater", "Vista", "WLM", "WMP11"};

inline void CopyShippedSkins(const TempProgramFolder &folder)
{
    for (const char *name : kSkinNames) {
        const std::string file = std::string(name) + ".qss";
        std::filesystem::copy_file(std::filesystem::path(TOCKLY_SKINS) / file, folder / ("Skin/" + file),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace tockly::test
