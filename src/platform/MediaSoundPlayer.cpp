/*
 * Wraps a module player that is made lazily at the first play() or prepare(). Until then, and
 * whenever no backend exists, every call does nothing and stopped() reports true.
 */
#include "platform/MediaSoundPlayer.h"

#include "platform/MediaModule.h"

namespace platform {

MediaSoundPlayer::MediaSoundPlayer(bool useBackend) : m_useBackend(useBackend) {}

MediaSoundPlayer::~MediaSoundPlayer() = default;

MediaPlayerBackend *MediaSoundPlayer::player()
{
    // m_made is set before the attempt, so a backend that could not be made is never tried again.
    if (!m_made) {
        m_made = true;
        if (m_useBackend && BackendAvailable())
            m_player.reset(LoadMediaModule().mediaPlayer());
    }
    return m_player.get();
}

void MediaSoundPlayer::close()
{
    if (m_player)
        m_player->close();
}

void MediaSoundPlayer::play(const QString &file)
{
    if (player() != nullptr)
        m_player->play(file);
}

void MediaSoundPlayer::prepare(const QString &file)
{
    if (player() != nullptr)
        m_player->prepare(file);
}

void MediaSoundPlayer::releasePrepared()
{
    if (m_player)
        m_player->releasePrepared();
}

bool MediaSoundPlayer::stopped() const
{
    // Without a player nothing sounds, so it counts as stopped, while reachedEnd() reports false.
    return !m_player || m_player->stopped();
}

bool MediaSoundPlayer::reachedEnd() const
{
    return m_player && m_player->reachedEnd();
}

bool MediaSoundPlayer::BackendAvailable()
{
    static const bool available = [] {
        const MediaModule &module = LoadMediaModule();
        return module.available != nullptr && module.available();
    }();
    return available;
}

}  // namespace platform
