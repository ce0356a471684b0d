#include "platform/WavePlayer.h"

#include "platform/MediaModule.h"

namespace platform {

WavePlayer::WavePlayer() = default;

WavePlayer::~WavePlayer() = default;

void WavePlayer::close()
{
    if (m_player)
        m_player->close();
}

void WavePlayer::play(const QString &file)
{
    // Made at the first sound, as the media players are.
    if (!m_player && LoadMediaModule().wavePlayer != nullptr)
        m_player.reset(LoadMediaModule().wavePlayer());
    if (m_player)
        m_player->play(file);
}

bool WavePlayer::stopped() const
{
    return !m_player || m_player->stopped();
}

}  // namespace platform
