#pragma once

// A program folder of its own under the temporary folder, with an empty task
// database, removed afterwards.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "store/TaskTable.h"

class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tockly-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder from " + pattern);
        m_path = pattern;
        std::filesystem::create_directories(m_path / "LData");
        tockly::TaskTable::Create(file());
    }
    ~BenchFolder() { std::filesystem::remove_all(m_path); }
    BenchFolder(const BenchFolder &) = delete;
    BenchFolder &operator=(const BenchFolder &) = delete;
    std::filesystem::path file() const { return tockly::TaskTable::DatabaseFile(m_path); }

private:
    std::filesystem::path m_path;
};
