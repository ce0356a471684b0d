#include "platform/ShellOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include "platform/UserEnvironment.h"

namespace platform {

void ShellOpener::Open(const std::string &path, [[maybe_unused]] int showCommand)
{
    const QFileInfo info(QString::fromStdString(path));
    if (info.isFile() && info.isExecutable()) {
        StartForUser(info.absoluteFilePath(), {});
        return;
    }
    // The desktop's opener, given the user's environment; Qt's own way where
    // the desktop has none.
    const QUrl document = QUrl::fromLocalFile(info.absoluteFilePath());
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !StartForUser(opener, {document.toString(QUrl::FullyEncoded)}))
        QDesktopServices::openUrl(document);
}

}  // namespace platform
