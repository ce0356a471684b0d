#include "platform/ShellOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QUrl>

namespace platform {

void ShellOpener::Open(const std::string &path, [[maybe_unused]] int showCommand)
{
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (info.isFile() && info.isExecutable())
        QProcess::startDetached(info.absoluteFilePath(), {});
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

}  // namespace platform
