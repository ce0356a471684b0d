#pragma once

// The main window's reminderPlayer and chimePlayer: WAV and MP3 files played
// through Qt Multimedia, without waiting for the end of the sound. The sound
// stack (the sound module with Qt Multimedia, its backend, GStreamer and its
// plugins) is loaded by the first sound, not at start: most of the day
// nothing plays.

#include <memory>

#include "platform/SoundPlayer.h"

namespace platform {

class MediaPlayerBackend;

class MediaSoundPlayer final : public SoundPlayer {
public:
    // A player whose backend is not available stays silent: Qt Multimedia
    // aborts or crashes while making a player without one, so none is made.
    // `useBackend` false makes a player that never loads it.
    explicit MediaSoundPlayer(bool useBackend = true);
    ~MediaSoundPlayer() override;
    MediaSoundPlayer(const MediaSoundPlayer &) = delete;
    MediaSoundPlayer &operator=(const MediaSoundPlayer &) = delete;

    void close() override;
    void play(const QString &file) override;
    bool stopped() const override;
    // The first prepare() loads the sound stack, as the first play() would.
    void prepare(const QString &file) override;
    void releasePrepared() override;
    // The last sound played to its end without an error.
    bool reachedEnd() const;

    // Whether a player can be made here without harm: the sound module loads,
    // the Qt Multimedia backend plugin is present and, for the GStreamer
    // backend, so are the GStreamer elements it builds its pipeline from.
    // Checked once per run.
    static bool BackendAvailable();

private:
    // The player, made at the first sound; nullptr without a backend.
    MediaPlayerBackend *player();

    bool m_useBackend;
    bool m_made{false};
    std::unique_ptr<MediaPlayerBackend> m_player;
};

}  // namespace platform
