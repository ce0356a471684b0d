#pragma once

// A module of the program: a shared object beside the executable, loaded only
// when first needed, so that the libraries it brings stay out of the start.
// Tests, which run from elsewhere, find it where the build put it.

#include <QLibrary>

namespace platform {

// The module `fileName` from the executable's folder, else `builtFile`; never
// unloaded. nullptr, with a warning naming the module, when it cannot be loaded.
QLibrary *LoadProgramModule(const char *fileName, const char *builtFile);

// An entry point of a loaded module, or nullptr.
template <typename Function>
Function ModuleEntry(QLibrary &module, const char *symbol)
{
    return reinterpret_cast<Function>(module.resolve(symbol));
}

}  // namespace platform
