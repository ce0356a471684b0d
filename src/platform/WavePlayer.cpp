#include "platform/WavePlayer.h"

#include <QSoundEffect>
#include <QUrl>

namespace platform {

WavePlayer::WavePlayer() : m_effect{std::make_unique<QSoundEffect>()} {}

WavePlayer::~WavePlayer() = default;

void WavePlayer::close()
{
    m_effect->stop();
    m_effect->setSource(QUrl());
}

void WavePlayer::play(const QString &file)
{
    close();
    m_effect->setSource(QUrl::fromLocalFile(file));
    m_effect->play();
}

bool WavePlayer::stopped() const
{
    return !m_effect->isPlaying();
}

}  // namespace platform
