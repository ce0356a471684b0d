#include "platform/MediaSoundPlayer.h"

#include <algorithm>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {

namespace {

// Qt Multimedia on Linux loads the backend named by QT_MEDIA_BACKEND, else GStreamer.
QString BackendName()
{
    const QString chosen = qEnvironmentVariable("QT_MEDIA_BACKEND");
    return chosen.isEmpty() ? QStringLiteral("gstreamer") : chosen;
}

// Without its backend plugin Qt Multimedia aborts the program when a player is made.
bool BackendPluginPresent(const QString &backend)
{
    const QStringList pattern{QStringLiteral("*%1*").arg(backend)};
    const QStringList folders = QCoreApplication::libraryPaths();
    return std::ranges::any_of(folders, [&](const QString &folder) {
        return !QDir(folder + QStringLiteral("/multimedia")).entryList(pattern, QDir::Files).isEmpty();
    });
}

// One element of each part of GStreamer the backend builds its pipeline from:
// the core elements, gstreamer1.0-plugins-base (decoding, conversion, volume)
// and gstreamer1.0-plugins-good (the audio sink that falls back to a fake one
// without a sound card). Without the first two the backend crashes while making
// a player; without the last nothing can play.
constexpr const char *kGStreamerElements[] = {
    "queue", "input-selector", "uridecodebin", "audioconvert", "videoconvert", "volume", "autoaudiosink",
};

// Asked of the GStreamer library at run time, so that no GStreamer headers are needed.
bool GStreamerElementsPresent()
{
    QLibrary gstreamer(QStringLiteral("gstreamer-1.0"), 0);
    using InitCheck = int (*)(int *, char ***, void **);
    using FactoryFind = void *(*)(const char *);
    using ObjectUnref = void (*)(void *);
    const auto initCheck = reinterpret_cast<InitCheck>(gstreamer.resolve("gst_init_check"));
    const auto factoryFind = reinterpret_cast<FactoryFind>(gstreamer.resolve("gst_element_factory_find"));
    const auto objectUnref = reinterpret_cast<ObjectUnref>(gstreamer.resolve("gst_object_unref"));
    if (initCheck == nullptr || factoryFind == nullptr || objectUnref == nullptr
        || initCheck(nullptr, nullptr, nullptr) == 0)
        return false;
    return std::ranges::all_of(kGStreamerElements, [&](const char *element) {
        void *factory = factoryFind(element);
        if (factory != nullptr)
            objectUnref(factory);
        return factory != nullptr;
    });
}

}  // namespace

MediaSoundPlayer::MediaSoundPlayer(bool useBackend) : m_useBackend(useBackend) {}

MediaSoundPlayer::~MediaSoundPlayer() = default;

QMediaPlayer *MediaSoundPlayer::player()
{
    if (!m_made) {
        m_made = true;
        if (m_useBackend && BackendAvailable()) {
            m_output = std::make_unique<QAudioOutput>();
            m_player = std::make_unique<QMediaPlayer>();
            m_player->setAudioOutput(m_output.get());
        }
    }
    return m_player.get();
}

void MediaSoundPlayer::close()
{
    if (!m_player)
        return;
    m_player->stop();
    m_player->setSource(QUrl());
}

void MediaSoundPlayer::play(const QString &file)
{
    if (player() == nullptr)
        return;
    close();
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
}

bool MediaSoundPlayer::stopped() const
{
    // A file that cannot be played leaves the player in its playing state, but
    // nothing will ever sound: count it as stopped, as a closed player is.
    return !m_player || m_player->playbackState() == QMediaPlayer::StoppedState
        || m_player->mediaStatus() == QMediaPlayer::InvalidMedia;
}

bool MediaSoundPlayer::reachedEnd() const
{
    return m_player && m_player->mediaStatus() == QMediaPlayer::EndOfMedia && m_player->error() == QMediaPlayer::NoError;
}

bool MediaSoundPlayer::BackendAvailable()
{
    static const bool available = [] {
        const QString backend = BackendName();
        return BackendPluginPresent(backend)
            && (backend != QStringLiteral("gstreamer") || GStreamerElementsPresent());
    }();
    return available;
}

}  // namespace platform
