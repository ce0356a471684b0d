/*
 * Fills UpdateSettings from build-time macros: the information file's address on the site, the
 * download server, and the Base64 public key. A key that does not decode to 32 bytes makes the
 * checker refuse to upgrade itself.
 */
#include "updatehost/UpdateSettings.h"

#include <utility>

#include "web/SiteAddresses.h"

UpdateSettings UpdateSettings::Built(const QString &installedVersion, const std::filesystem::path &programFile,
                                     std::function<void(const std::filesystem::path &program)> restart)
{
    UpdateSettings settings;
    settings.installedVersion = installedVersion;
    settings.informationFile = QUrl(SiteAddresses::page("/ads/AutoUpdater.inf"));
    settings.downloadServer = QStringLiteral(TOCKLY_DOWNLOAD_SERVER);
    settings.publicKey = QByteArray::fromBase64(QByteArrayLiteral(TOCKLY_UPDATE_PUBLIC_KEY));
    settings.programFile = programFile;
    settings.restart = std::move(restart);
    return settings;
}
