#pragma once

// The desktop's "open": a program is started, anything else (a document, a
// folder) is opened with the program the desktop associates with it.

#include "scheduler/ProgramStarter.h"

namespace platform {

class ShellOpener final : public tockly::ProgramStarter {
public:
    // The show command cannot be passed on here: neither a detached process
    // nor the desktop's opener takes a window state on Linux, so the program
    // chooses its own window. What the desktop answers is not examined.
    void Open(const std::string &path, int showCommand) override;
};

}  // namespace platform
