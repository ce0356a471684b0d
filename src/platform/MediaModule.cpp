#include "platform/MediaModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QDebug>

namespace platform {

namespace {

constexpr const char *kModuleFile = "tockly_media.so";

template <typename Function>
Function Resolve(QLibrary &library, const char *symbol)
{
    return reinterpret_cast<Function>(library.resolve(symbol));
}

}  // namespace

const MediaModule &LoadMediaModule()
{
    static const MediaModule module = [] {
        QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kModuleFile);
        if (!QFileInfo::exists(file))
            file = QStringLiteral(TOCKLY_MEDIA_MODULE);
        // Never unloaded: its players live until the end of the run.
        static QLibrary library(file);
        MediaModule entries;
        if (!library.load()) {
            qWarning("Zentick: no sound: %s", qUtf8Printable(library.errorString()));
            return entries;
        }
        entries.available = Resolve<decltype(entries.available)>(library, "tockly_media_available");
        entries.mediaPlayer = Resolve<decltype(entries.mediaPlayer)>(library, "tockly_media_player");
        entries.wavePlayer = Resolve<decltype(entries.wavePlayer)>(library, "tockly_wave_player");
        if (entries.available == nullptr || entries.mediaPlayer == nullptr || entries.wavePlayer == nullptr)
            return MediaModule{};
        return entries;
    }();
    return module;
}

}  // namespace platform
