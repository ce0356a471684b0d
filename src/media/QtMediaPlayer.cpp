// The players of the sound module: Qt Multimedia's QMediaPlayer for the main
// window's sounds and QSoundEffect for the schedule editor's preview.

#include <algorithm>
#include <memory>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include "platform/MediaModule.h"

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

class QtMediaPlayer final : public platform::MediaPlayerBackend {
public:
    QtMediaPlayer() { m_player.setAudioOutput(&m_output); }

    void close() override
    {
        m_prepared = false;
        m_player.stop();
        m_player.setSource(QUrl());
    }

    void play(const QString &file) override
    {
        // A prepared file has its pipeline built and the start of its sound decoded.
        if (!m_prepared || m_player.source() != QUrl::fromLocalFile(file)) {
            close();
            m_player.setSource(QUrl::fromLocalFile(file));
        }
        m_prepared = false;
        m_player.play();
    }

    void prepare(const QString &file) override
    {
        const QUrl source = QUrl::fromLocalFile(file);
        if (!stopped() || (m_prepared && m_player.source() == source))
            return;
        close();
        m_player.setSource(source);
        m_prepared = true;
    }

    void releasePrepared() override
    {
        if (m_prepared)
            close();
    }

    bool stopped() const override
    {
        // A file that cannot be played leaves the player in its playing state, but
        // nothing will ever sound: count it as stopped, as a closed player is.
        return m_player.playbackState() == QMediaPlayer::StoppedState
            || m_player.mediaStatus() == QMediaPlayer::InvalidMedia;
    }

    bool reachedEnd() const override
    {
        return m_player.mediaStatus() == QMediaPlayer::EndOfMedia && m_player.error() == QMediaPlayer::NoError;
    }

private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
    bool m_prepared{false};  // the source was set by prepare() and not played yet
};

class QtWavePlayer final : public platform::SoundPlayer {
public:
    void close() override
    {
        m_effect.stop();
        m_effect.setSource(QUrl());
    }

    void play(const QString &file) override
    {
        close();
        m_effect.setSource(QUrl::fromLocalFile(file));
        m_effect.play();
    }

    bool stopped() const override { return !m_effect.isPlaying(); }

private:
    QSoundEffect m_effect;
};

}  // namespace

bool tockly_media_available()
{
    static const bool available = [] {
        const QString backend = BackendName();
        return BackendPluginPresent(backend)
            && (backend != QStringLiteral("gstreamer") || GStreamerElementsPresent());
    }();
    return available;
}

platform::MediaPlayerBackend *tockly_media_player()
{
    return tockly_media_available() ? new QtMediaPlayer : nullptr;
}

platform::SoundPlayer *tockly_wave_player()
{
    return new QtWavePlayer;
}
