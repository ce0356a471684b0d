// One ReadMainConfig on a main settings file of 200 keys, the key read being
// near the end; and one WriteMainConfig of that key (read, replace, fsync,
// rename).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "config/ConfigFiles.h"

namespace {

// A program folder with Config/MainConfig.ini: ten sections of twenty keys,
// the last section being System with Closetype as its last key but one.
class BenchProgramFolder final {
public:
    BenchProgramFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tockly-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        m_path = pattern;
        std::filesystem::create_directory(m_path / "Config");
        std::ofstream out(m_path / "Config" / "MainConfig.ini", std::ios::binary);
        for (int section = 0; section < 10; ++section) {
            out << (section == 9 ? "[System]" : "[Section" + std::to_string(section) + "]") << "\r\n";
            for (int key = 0; key < 20; ++key) {
                const bool target = section == 9 && key == 18;
                out << (target ? std::string("Closetype") : "Key" + std::to_string(key)) << "=D:\\音乐\\value"
                    << key << ".wav\r\n";
            }
        }
    }
    ~BenchProgramFolder() { std::filesystem::remove_all(m_path); }
    BenchProgramFolder(const BenchProgramFolder &) = delete;
    BenchProgramFolder &operator=(const BenchProgramFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void BM_ReadMainConfig200Keys(benchmark::State &state)
{
    const BenchProgramFolder folder;
    const tockly::ConfigFiles files{folder.path()};
    for (auto _ : state)
        benchmark::DoNotOptimize(files.ReadMainConfig("System", "Closetype", "0"));
}
BENCHMARK(BM_ReadMainConfig200Keys)->Unit(benchmark::kMicrosecond);

void BM_WriteMainConfig200Keys(benchmark::State &state)
{
    const BenchProgramFolder folder;
    const tockly::ConfigFiles files{folder.path()};
    int value = 0;
    for (auto _ : state)
        files.WriteMainConfig("System", "Closetype", std::to_string(value++ % 2));
}
BENCHMARK(BM_WriteMainConfig200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
