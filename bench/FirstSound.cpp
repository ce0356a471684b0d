// How late the first sound of a run is now that the sound stack loads at the
// first sound: the time from asking for it until the player's position moves,
// for the first sound (backend check, player made, GStreamer's plugins loaded)
// and for a second one in the same run, each through the calls
// platform::MediaSoundPlayer makes. Usage: bench_first_sound SOUND_FILE
#include <cstdio>
#include <memory>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "platform/MediaSoundPlayer.h"

namespace {

// Milliseconds until the sound is heard, or -1 when it is not within 10 s.
double MillisecondsToSound(const QString &file)
{
    QElapsedTimer clock;
    clock.start();
    if (!platform::MediaSoundPlayer::BackendAvailable())
        return -1;
    QAudioOutput output;
    QMediaPlayer player;
    player.setAudioOutput(&output);
    player.setSource(QUrl::fromLocalFile(file));
    QEventLoop loop;
    QObject::connect(&player, &QMediaPlayer::positionChanged, &loop, [&loop](qint64 position) {
        if (position > 0)
            loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    player.play();
    loop.exec();
    return player.position() > 0 ? static_cast<double>(clock.nsecsElapsed()) / 1e6 : -1;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_first_sound SOUND_FILE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const double first = MillisecondsToSound(file);
    const double second = MillisecondsToSound(file);
    std::printf("first sound %.0f ms, second sound %.0f ms after it is asked for\n", first, second);
    return first < 0 || second < 0 ? 1 : 0;
}
