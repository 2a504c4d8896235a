// Resident memory over a long headless session: the game as vroomly runs it, the bot playing 100 short runs,
// with the process's resident set read as each run ends. Memory that grows from run to run (a history kept,
// a cache never emptied, an object never destroyed) shows as rss_run100 above rss_run10.
#include "app/GameApp.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

namespace
{
constexpr int k_Runs = 100;

double ResidentMiB()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the heap holds for live allocations (small ones and the large mapped ones): its growth is memory kept,
// where resident growth without it is the allocator's free room.
double HeapInUseMiB()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// Stands in for standard output: notes the resident set and the heap in use at the end of every line (one
// line per run).
class RunLineWatcher final : public std::streambuf
{
public:
    std::vector<double> residentAtRunEnd;
    std::vector<double> heapAtRunEnd;

protected:
    int overflow(int character) override
    {
        if (character == '\n')
        {
            residentAtRunEnd.push_back(ResidentMiB());
            heapAtRunEnd.push_back(HeapInUseMiB());
        }
        return character;
    }
};

void BM_ResidentMemoryOver100Runs(benchmark::State& state)
{
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("vroomly-memorybench-" + std::to_string(getpid()));
    const std::string dataDir = data.string();
    const std::string runs = std::to_string(k_Runs);
    const std::string content = std::string(VROOMLY_SOURCE_DIR) + "/content";
    const char* const argv[] = {"vroomly",       "--headless", "--autoplay",   "--runs", runs.c_str(),
                                "--seconds",     "15",         "--seed",       "7",      "--data-dir",
                                dataDir.c_str(), "--content",  content.c_str()};
    RunLineWatcher watcher;
    for (auto _ : state)
    {
        std::streambuf* const standardOutput = std::cout.rdbuf(&watcher);
        const int exitCode = GameApp::Main(static_cast<int>(std::size(argv)), argv);
        std::cout.rdbuf(standardOutput);
        if (exitCode != 0 || watcher.residentAtRunEnd.size() < static_cast<size_t>(k_Runs))
        {
            state.SkipWithError("the session did not play its runs");
        }
    }
    const std::vector<double>& rss = watcher.residentAtRunEnd;
    if (rss.size() >= static_cast<size_t>(k_Runs))
    {
        state.counters["rss_run1_MiB"] = rss[0];
        state.counters["rss_run10_MiB"] = rss[9];
        state.counters["rss_run100_MiB"] = rss[k_Runs - 1];
        state.counters["growth_10_to_100_pct"] = 100.0 * (rss[k_Runs - 1] - rss[9]) / rss[9];
        const std::vector<double>& heap = watcher.heapAtRunEnd;
        state.counters["heap_run10_MiB"] = heap[9];
        state.counters["heap_run100_MiB"] = heap[k_Runs - 1];
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

BENCHMARK(BM_ResidentMemoryOver100Runs)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
