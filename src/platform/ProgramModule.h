#pragma once

// A module of the program: a shared object beside the executable, loaded only
// when first needed, so that the libraries it brings stay out of the start.
// Only the program folder is looked in: a module is never taken from anywhere
// else (the folder it was built in may be open to other users).

#include <QLibrary>

namespace platform {

// The module `fileName` from the executable's folder; never unloaded. nullptr,
// with a warning naming the module and the folder, when it is missing there or
// cannot be loaded.
QLibrary *LoadProgramModule(const char *fileName);

// An entry point of a loaded module, or nullptr.
template <typename Function>
Function ModuleEntry(QLibrary &module, const char *symbol)
{
    return reinterpret_cast<Function>(module.resolve(symbol));
}

}  // namespace platform
