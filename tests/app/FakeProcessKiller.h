#pragma once

#include <string>
#include <vector>

#include "platform/ProcessKiller.h"

namespace tockly::test {

// Ends nothing; remembers the names it was asked to end.
class FakeProcessKiller final : public platform::ProcessKiller {
public:
    std::vector<std::string> names;

    bool EndProcessesByName(const std::string &fileName) override
    {
        names.push_back(fileName);
        return true;
    }
};

}  // namespace tockly::test
