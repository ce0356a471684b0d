#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scheduler/ProgramStarter.h"

namespace tockly::test {

// Starts nothing; remembers each path with its show command.
class FakeProgramStarter final : public ProgramStarter {
public:
    std::vector<std::pair<std::string, int>> opened;

    void Open(const std::string &path, int showCommand) override { opened.emplace_back(path, showCommand); }
};

}  // namespace tockly::test
