#pragma once

// The system's asynchronous wave playback: plays one WAV file without waiting
// and without touching the media players of the main window.

#include <memory>

#include "platform/SoundPlayer.h"


namespace platform {

class WavePlayer final : public SoundPlayer {
public:
    WavePlayer();
    ~WavePlayer() override;
    WavePlayer(const WavePlayer &) = delete;
    WavePlayer &operator=(const WavePlayer &) = delete;

    void close() override;
    void play(const QString &file) override;
    bool stopped() const override;

private:
    std::unique_ptr<SoundPlayer> m_player;
};

}  // namespace platform
