#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

QLibrary *LoadProgramModule(const char *fileName, const char *builtFile)
{
    QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(fileName);
    if (!QFileInfo::exists(file))
        file = QString::fromUtf8(builtFile);
    auto *module = new QLibrary(file);
    if (!module->load()) {
        qWarning("Zentick: module %s: %s", fileName, qUtf8Printable(module->errorString()));
        delete module;
        return nullptr;
    }
    return module;
}

}  // namespace platform
