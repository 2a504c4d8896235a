// Launch to the first interactive screen: vroomly started as a new process with `--until-interactive` on a
// fresh data folder, timed until it reports the frame that shows the hub ready for a tap (its play button
// takes a tap and the loading cover no longer catches the pointer). That frame has been drawn and shown when
// the report comes; the process's exit afterwards is not timed. `BM_LaunchToFirstFrame*` time `--frames 1`
// to the process's exit, the splash's first picture. The windowed cases need a display (run the bench under
// xvfb-run); without one they are skipped.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace
{
// A started vroomly whose standard output comes through a pipe; its standard error is thrown away.
class Launch
{
public:
    explicit Launch(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), VROOMLY_EXECUTABLE);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
        {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int output[2];
        if (pipe(output) != 0)
        {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&m_Child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        m_Output = output[0];
        m_Started = spawned == 0;
    }
    ~Launch()
    {
        if (m_Output >= 0)
        {
            close(m_Output);
        }
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    bool started() const { return m_Started; }

    // Reads the output until a line that begins with `start`; false when the output ends first.
    bool WaitForLine(const std::string& start)
    {
        std::string line;
        char character = 0;
        while (read(m_Output, &character, 1) == 1)
        {
            if (character != '\n')
            {
                line += character;
                continue;
            }
            if (line.starts_with(start))
            {
                return true;
            }
            line.clear();
        }
        return false;
    }

    // The exit status, -1 when it did not start or did not exit by itself.
    int Wait()
    {
        int status = 0;
        if (!m_Started || waitpid(m_Child, &status, 0) != m_Child)
        {
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_Child = 0;
    int m_Output = -1;
    bool m_Started = false;
};

std::filesystem::path FreshDataFolder()
{
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("vroomly-startupbench-" + std::to_string(getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return data;
}

void MeasureLaunch(benchmark::State& state, std::vector<std::string> arguments, const std::string& report)
{
    const std::filesystem::path data = FreshDataFolder();
    arguments.insert(arguments.end(), {"--data-dir", data.string()});
    for (auto _ : state)
    {
        state.PauseTiming();
        FreshDataFolder();
        state.ResumeTiming();
        Launch launch(arguments);
        // With a line to wait for, the clock stops at it and the exit afterwards is not timed.
        const bool reported = report.empty() || launch.WaitForLine(report);
        if (!report.empty())
        {
            state.PauseTiming();
        }
        const int exitCode = launch.Wait();
        if (!report.empty())
        {
            state.ResumeTiming();
        }
        if (!launch.started() || !reported || exitCode != 0)
        {
            state.SkipWithError("vroomly did not get there");
            break;
        }
    }
    FreshDataFolder();
}

bool HasDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("no display: run the bench under xvfb-run");
        return false;
    }
    return true;
}

void BM_LaunchToInteractiveHeadless(benchmark::State& state)
{
    MeasureLaunch(state, {"--headless", "--until-interactive"}, "interactive at frame");
}

void BM_LaunchToInteractiveWindowed(benchmark::State& state)
{
    if (HasDisplay(state))
    {
        MeasureLaunch(state, {"--until-interactive"}, "interactive at frame");
    }
}

void BM_LaunchToFirstFrameHeadless(benchmark::State& state)
{
    MeasureLaunch(state, {"--headless", "--frames", "1"}, "");
}

void BM_LaunchToFirstFrameWindowed(benchmark::State& state)
{
    if (HasDisplay(state))
    {
        MeasureLaunch(state, {"--frames", "1"}, "");
    }
}

// Every launch is one repetition, so the report gives the median, min and max of twelve.
void Launches(benchmark::internal::Benchmark* launch)
{
    launch->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(12)->UseRealTime();
    launch->ComputeStatistics("min",
                              [](const std::vector<double>& v) { return *std::ranges::min_element(v); });
    launch->ComputeStatistics("max",
                              [](const std::vector<double>& v) { return *std::ranges::max_element(v); });
}

BENCHMARK(BM_LaunchToInteractiveHeadless)->Apply(Launches);
BENCHMARK(BM_LaunchToInteractiveWindowed)->Apply(Launches);
BENCHMARK(BM_LaunchToFirstFrameHeadless)->Apply(Launches);
BENCHMARK(BM_LaunchToFirstFrameWindowed)->Apply(Launches);

} // namespace
