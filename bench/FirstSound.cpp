// How late the first sound of a run is now that the sound module and the
// sound stack load at the first sound: through platform::MediaSoundPlayer as
// the main window plays, the time from play() until the sound has played to
// its end, less the sound's own length, for the first sound of the run (module,
// Qt Multimedia, GStreamer and its plugins loaded) and for a second one. With
// --prepared the first sound is prepared two seconds before its play(), as the
// program prepares a reminder's and the hourly chime's sound.
// Usage: bench_first_sound SOUND_FILE SECONDS_LONG [--prepared]
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "platform/MediaSoundPlayer.h"

namespace {

// Milliseconds from play() to the end of the sound, or -1 when it does not end within 20 s.
double MillisecondsToEnd(platform::MediaSoundPlayer &player, const QString &file)
{
    QElapsedTimer clock;
    clock.start();
    player.play(file);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (player.stopped() || clock.elapsed() > 20000)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return player.reachedEnd() ? static_cast<double>(clock.nsecsElapsed()) / 1e6 : -1;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const bool prepared = argc == 4 && QByteArray(argv[3]) == "--prepared";
    if (argc != 3 && !prepared) {
        std::fprintf(stderr, "usage: bench_first_sound SOUND_FILE SECONDS_LONG [--prepared]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const double lengthMs = std::atof(argv[2]) * 1000;
    platform::MediaSoundPlayer player;
    if (prepared) {
        player.prepare(file);
        QEventLoop wait;
        QTimer::singleShot(2000, &wait, &QEventLoop::quit);
        wait.exec();
    }
    const double first = MillisecondsToEnd(player, file);
    const double second = MillisecondsToEnd(player, file);
    if (first < 0 || second < 0) {
        std::fprintf(stderr, "bench_first_sound: %s did not play to its end\n", argv[1]);
        return 1;
    }
    std::printf("first sound%s starts %.0f ms late, a second one %.0f ms\n", prepared ? " (prepared)" : "",
                first - lengthMs, second - lengthMs);
    return 0;
}
