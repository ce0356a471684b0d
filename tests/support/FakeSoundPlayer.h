#pragma once

#include <QStringList>

#include "platform/SoundPlayer.h"

namespace tockly::test {

// A player that records what it is asked to play and plays until the test
// says the sound has ended.
class FakeSoundPlayer final : public platform::SoundPlayer {
public:
    void close() override
    {
        m_playing = false;
        ++closes;
    }
    void play(const QString &file) override
    {
        m_playing = true;
        played.append(file);
    }
    bool stopped() const override { return !m_playing; }
    void prepare(const QString &file) override { prepared = file; }
    void releasePrepared() override { prepared.clear(); }
    void finish() { m_playing = false; }

    QStringList played;
    int closes{0};
    QString prepared;  // the file prepared and not released

private:
    bool m_playing{false};
};

}  // namespace tockly::test
