/*
 * Resolves the sound module's three entry points once per run and returns that same table on every
 * later call.
 */
#include "platform/MediaModule.h"

#include "platform/ProgramModule.h"

namespace platform {

const MediaModule &LoadMediaModule()
{
    static const MediaModule module = [] {
        MediaModule entries;
        QLibrary *library = LoadProgramModule("tockly_media.so");
        if (library == nullptr)
            return entries;
        entries.available = ModuleEntry<decltype(entries.available)>(*library, "tockly_media_available");
        entries.mediaPlayer = ModuleEntry<decltype(entries.mediaPlayer)>(*library, "tockly_media_player");
        entries.wavePlayer = ModuleEntry<decltype(entries.wavePlayer)>(*library, "tockly_wave_player");
        // All or nothing: a partly resolved table is dropped, so a caller that finds one pointer
        // set may call the other two.
        if (entries.available == nullptr || entries.mediaPlayer == nullptr || entries.wavePlayer == nullptr)
            return MediaModule{};
        return entries;
    }();
    return module;
}

}  // namespace platform
