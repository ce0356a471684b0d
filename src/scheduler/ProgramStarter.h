#pragma once

// Opening a program or document the way the desktop opens it: a program is
// started, a document is opened with its program. The platform layer provides
// it; tests record the calls.

#include <string>

namespace tockly {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;

    // showCommand: 1 normal window, 2 minimised, 3 maximised (other values are
    // passed on as stored). What the desktop answers is not examined.
    virtual void Open(const std::string &path, int showCommand) = 0;
};

}  // namespace tockly
