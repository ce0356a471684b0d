#include "cli/Verbs.h"

#include <iostream>

namespace tockly::cli {

int RunLunar(const Arguments &)
{
    std::cerr << "tockly lunar: not built yet\n";
    return 2;
}

}  // namespace tockly::cli
