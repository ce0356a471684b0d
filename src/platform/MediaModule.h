#pragma once

// The sound module (src/media, tockly_media.so beside the executable): Qt
// Multimedia's players behind the SoundPlayer interface. The program loads it
// at its first sound, so that neither Qt Multimedia nor the sound server's
// and codecs' libraries are loaded while nothing plays, most of the day.

#include "platform/SoundPlayer.h"

namespace platform {

// A player of the module that also tells whether its sound reached its end.
class MediaPlayerBackend : public SoundPlayer {
public:
    virtual bool reachedEnd() const = 0;
};

}  // namespace platform

// The module's entry points; the players they make belong to the caller.
extern "C" {
// Whether a Qt Multimedia player can be made here without harm.
bool tockly_media_available();
// A player for MP3 and WAV files, or nullptr when none can be made.
platform::MediaPlayerBackend *tockly_media_player();
// A player of one WAV file at a time, of its own, beside the media players.
platform::SoundPlayer *tockly_wave_player();
}

namespace platform {

// The loaded module's entry points; all null when the module cannot be loaded
// (then every player stays silent).
struct MediaModule {
    decltype(&tockly_media_available) available{nullptr};
    decltype(&tockly_media_player) mediaPlayer{nullptr};
    decltype(&tockly_wave_player) wavePlayer{nullptr};
};

// Loads the module once per run: from the executable's folder, else from
// the build's stage folder (tests run from elsewhere).
const MediaModule &LoadMediaModule();

}  // namespace platform
