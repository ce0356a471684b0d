/*
 * Loads a shared object only from the executable's own folder. It checks first that the file
 * exists, so a missing module gets a warning of its own.
 */
#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

QLibrary *LoadProgramModule(const char *fileName)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString file = folder + QLatin1Char('/') + QLatin1String(fileName);
    if (!QFileInfo::exists(file)) {
        qWarning("Zentick: the module %s is missing from the program folder %s", fileName, qUtf8Printable(folder));
        return nullptr;
    }
    auto *module = new QLibrary(file);
    // On failure the QLibrary is deleted; on success it is returned to the caller, who keeps it
    // for the run.
    if (!module->load()) {
        qWarning("Zentick: the module %s cannot be loaded: %s", fileName, qUtf8Printable(module->errorString()));
        delete module;
        return nullptr;
    }
    return module;
}

}  // namespace platform
