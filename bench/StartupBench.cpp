// Launch to the first frame: vroomly started as a new process with `--frames 1` on a fresh data folder, timed
// until it has drawn (or, headless, stepped) that frame and quit. The windowed case needs a display (run the
// bench under xvfb-run); without one it is skipped.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace
{
// Runs vroomly with the arguments, its output thrown away; answers its exit status, -1 when it did not start.
int RunVroomly(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), VROOMLY_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
    {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void MeasureLaunch(benchmark::State& state, std::vector<std::string> arguments)
{
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("vroomly-startupbench-" + std::to_string(getpid()));
    arguments.insert(arguments.end(), {"--frames", "1", "--data-dir", data.string()});
    for (auto _ : state)
    {
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        state.ResumeTiming();
        if (RunVroomly(arguments) != 0)
        {
            state.SkipWithError("vroomly did not run its frame");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

void BM_LaunchToFirstFrameHeadless(benchmark::State& state)
{
    MeasureLaunch(state, {"--headless"});
}

void BM_LaunchToFirstFrameWindowed(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("no display: run the bench under xvfb-run");
        return;
    }
    MeasureLaunch(state, {});
}

BENCHMARK(BM_LaunchToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_LaunchToFirstFrameWindowed)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace
