#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProcessKiller.h"

namespace tockly::test {

// Ends nothing; remembers the names it was asked to end, and on which data folder.
class FakeProcessKiller final : public platform::ProcessKiller {
public:
    std::vector<std::string> names;
    std::vector<std::filesystem::path> dataFolders;

    bool EndProcessesByName(const std::string &fileName, const std::filesystem::path &dataFolder) override
    {
        names.push_back(fileName);
        dataFolders.push_back(dataFolder);
        return true;
    }
};

}  // namespace tockly::test
