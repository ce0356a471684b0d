#pragma once

// The main window's reminderPlayer and chimePlayer: WAV and MP3 files played
// through Qt Multimedia, without waiting for the end of the sound.

#include <memory>

#include "platform/SoundPlayer.h"

class QAudioOutput;
class QMediaPlayer;

namespace platform {

class MediaSoundPlayer final : public SoundPlayer {
public:
    // A player whose backend is not available stays silent: Qt Multimedia
    // aborts or crashes while making a player without one, so none is made.
    explicit MediaSoundPlayer(bool backendAvailable = BackendAvailable());
    ~MediaSoundPlayer() override;
    MediaSoundPlayer(const MediaSoundPlayer &) = delete;
    MediaSoundPlayer &operator=(const MediaSoundPlayer &) = delete;

    void close() override;
    void play(const QString &file) override;
    bool stopped() const override;

    // Whether a player can be made here without harm: the Qt Multimedia
    // backend plugin is present and, for the GStreamer backend, so are the
    // GStreamer elements it builds its pipeline from. Checked once per run.
    static bool BackendAvailable();

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

}  // namespace platform
