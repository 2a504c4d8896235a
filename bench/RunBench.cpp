// One frame of a run in full swing: the scene "Main" over the shipped content as vroomly runs it headless,
// six live segments with their obstacles, pick-ups and triggers, the car driving through them (made
// invincible, so it never stops) and, in the ...WithBot benchmarks, the bot at the wheel. Counts the heap
// allocations of every frame at malloc (those made on the frame's thread: ours, the standard library's,
// SDL's, FreeType's, Bullet's), apart for the frames that lay out a new segment or build rows of one and
// those that hand the player record to the save writer; the SteadyFramesAllocateNothing benchmarks (headless,
// with the bot, and drawn) fail when any other (steady) frame allocated, and RUNBENCH_TRACE=N prints where
// for the first N such frames. BM_RunFrameWindowed draws into a real window (it needs a display: xvfb-run)
// and counts apart the allocations made inside the OpenGL driver, which are out of the game's reach; it
// traces only the others.
#include "app/GameAppDevices.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/NullBackend.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/persistence/SaveManager.h"
#include "game/scenes/GameScenes.h"
#include "game/session/GameSession.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/TrackManager.h"

#include "MallocHook.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
std::atomic<long> s_Allocations{0};       // operator new: what the game's own code takes
std::atomic<long> s_MallocAllocations{0}; // malloc and friends: every library's, the game's included
// Only the thread that runs the frames counts: the save writer's thread works beside them, off the frame.
thread_local bool t_RunsTheFrames = false;
bool s_Tracing = false;
// With a window: allocations whose call went through the OpenGL driver, counted apart.
bool s_SplitDriver = false;
std::atomic<long> s_DriverAllocations{0};

// The backtraces of one frame's allocations, held in fixed room until the frame shows whether it was a
// steady one.
constexpr int k_TraceDepth = 24;
constexpr int k_TracesPerFrame = 64;
struct FrameTraces
{
    void* frames[k_TracesPerFrame][k_TraceDepth];
    int depths[k_TracesPerFrame];
    int count = 0;
};
FrameTraces s_Traces;
thread_local bool t_InTrace = false;
int s_FramesLeftToTrace = 0;

// Whether a return address lies in the OpenGL driver or its dispatch (Mesa's libraries, LLVM, libepoxy).
bool InDriver(void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
    {
        return false;
    }
    const char* file = std::strrchr(info.dli_fname, '/');
    file = file != nullptr ? file + 1 : info.dli_fname;
    for (const char* driver : {"libGL", "libEGL", "libgallium", "_dri", "libLLVM", "libglapi", "libepoxy"})
    {
        if (std::strstr(file, driver) != nullptr)
        {
            return true;
        }
    }
    return false;
}

void TraceAllocation()
{
    if (!(s_Tracing || s_SplitDriver) || t_InTrace)
    {
        return;
    }
    t_InTrace = true;
    void* frames[k_TraceDepth];
    const int depth = backtrace(frames, k_TraceDepth);
    const bool driver = s_SplitDriver && std::any_of(frames, frames + depth, InDriver);
    if (driver)
    {
        s_DriverAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    else if (s_Tracing && s_Traces.count < k_TracesPerFrame)
    {
        const int slot = s_Traces.count++;
        std::memcpy(s_Traces.frames[slot], frames, sizeof frames);
        s_Traces.depths[slot] = depth;
    }
    t_InTrace = false;
}

// Prints the frame's backtraces if it was a steady frame, and forgets them either way.
void EndTracedFrame(bool steady, long allocations)
{
    if (s_Tracing && steady && s_Traces.count > 0 && s_FramesLeftToTrace > 0)
    {
        --s_FramesLeftToTrace;
        t_InTrace = true;
        char header[96];
        const int length =
            std::snprintf(header, sizeof header, "=== a steady frame: %ld allocations\n", allocations);
        [[maybe_unused]] const ssize_t headerWritten =
            write(2, header, static_cast<size_t>(std::max(0, length)));
        for (int slot = 0; slot < s_Traces.count; ++slot)
        {
            static const char k_Line[] = "--- an allocation in a steady frame:\n";
            [[maybe_unused]] const ssize_t written = write(2, k_Line, sizeof k_Line - 1);
            backtrace_symbols_fd(s_Traces.frames[slot], s_Traces.depths[slot], 2);
        }
        t_InTrace = false;
    }
    s_Traces.count = 0;
}
} // namespace

// The compiler pairs its own idea of operator new with free and warns; these two are a matching pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (t_RunsTheFrames)
    {
        s_Allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

// Every allocation of the process is also counted where it reaches the C library (ours, the standard
// library's, SDL's, FreeType's, Bullet's), through the malloc hook; the checks hold that count to nothing.
namespace
{
void CountMalloc()
{
    if (t_RunsTheFrames)
    {
        s_MallocAllocations.fetch_add(1, std::memory_order_relaxed);
        TraceAllocation();
    }
}
} // namespace

namespace
{
constexpr float k_Frame = 1.0f / 60.0f;
constexpr int k_TrackSeed = 20261223;

enum class Drawing
{
    None,     // headless: no picture is built
    Recorded, // the picture built and handed to the recording backend
    Window,   // drawn into a window with OpenGL
};

// The scene "Main" with the run going; the car ignores what it hits. With `bot`, the bot drives.
class RunningGame
{
public:
    RunningGame(bool bot, Drawing drawing)
    {
        GameSession::End();
        m_Data = std::filesystem::temp_directory_path() / ("vroomly-runbench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Data);
        engine::Application::SetPersistentDataPath(m_Data.string());
        engine::Application::SetStreamingAssetsPath(std::string(VROOMLY_SOURCE_DIR) + "/content");
        if (drawing == Drawing::Window)
        {
            m_Devices = GameAppDevices::OpenWindow({540, 960}, GameAppDevices::Timing::Fixed, k_Frame,
                                                   GameAppDevices::Sound::Silent);
            if (!m_Devices)
            {
                return;
            }
        }
        else
        {
            m_Devices = GameAppDevices::OpenHeadless();
            m_Devices->SetDrawing(drawing == Drawing::Recorded);
        }
        AssetBundlesDatabaseHandler::Install();
        GameScenes::RegisterAll();
        if (bot)
        {
            AutoplaySession::Install(AutoplaySession::Settings{});
        }
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Step(k_Frame);
        // One track for every run of the bench, so its figures compare from run to run.
        if (auto* manager = engine::SceneManager::FindObjectOfType<TrackManager>(true))
        {
            manager->SetTrackSeed(k_TrackSeed);
        }
        // A player past the lesson, whose car ignores what it hits: the run goes on for as long as it is
        // asked.
        if (SaveManager* save = SaveManager::instance())
        {
            save->playerData.ftueLevel = FTUE_LEVEL::GAME_STARTED;
            save->playerCheats.invincible = true;
        }
        for (int frame = 0; frame < 600 && (track == nullptr || !track->isMoving()); ++frame)
        {
            engine::Engine::Step(k_Frame);
            // The hub's run button, as a player (or the bot) presses it.
            auto* hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
            if (!bot && hub != nullptr && GameManager::instance()->topState() == hub &&
                hub->isRunButtonPressable())
            {
                hub->runButton->Press();
            }
            if (const auto* state = engine::SceneManager::FindObjectOfType<GameState>())
            {
                track = state->trackManager.Get();
            }
        }
        // Into the first zone's busier stretch.
        for (int frame = 0; frame < 60 * 20; ++frame)
        {
            engine::Engine::Step(k_Frame);
        }
    }

    ~RunningGame()
    {
        GameSession::End();
        m_Devices.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_Data, ignored);
    }

    // What a frame did besides the steady work.
    struct FrameKind
    {
        bool laidOut = false; // a new segment, or rows of one built
        bool saved = false;   // the player record written
    };

    FrameKind Frame()
    {
        const SegmentController* last = track->segments().empty() ? nullptr : track->segments().back().Get();
        const long rows = track->rowsBuilt();
        const int saves = SavesWritten();
        engine::Engine::Step(k_Frame);
        const bool newSegment = !track->segments().empty() && track->segments().back().Get() != last;
        return {newSegment || track->rowsBuilt() != rows, SavesWritten() != saves};
    }

    // What the last frame asked to draw, when drawn.
    const engine::NullFrameRecord& lastDrawn() const
    {
        return dynamic_cast<const engine::NullBackend&>(m_Devices->renderer().backend()).lastFrame();
    }

    TrackManager* track = nullptr;

private:
    static int SavesWritten()
    {
        const SaveManager* save = SaveManager::instance();
        return save != nullptr ? save->savesRequested() : 0;
    }

    std::filesystem::path m_Data;
    std::unique_ptr<GameAppDevices> m_Devices;
};

struct FrameCounts
{
    std::vector<double> steadyMicroseconds;
    double worstLayoutMicroseconds = 0.0;
    double worstSaveMicroseconds = 0.0;
    long drawCalls = 0;
    long uiCommands = 0;
    long steadyMallocs = 0; // besides the driver's
    long steadyDriverMallocs = 0;
    long steadyFrames = 0;
    long steadyAllocations = 0;
    long allocatingSteadyFrames = 0;
    long layoutFrames = 0;
    long layoutAllocations = 0;
    long saveFrames = 0;
    long saveAllocations = 0;
};

double PerFrame(long allocations, long frames)
{
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

// Runs the benchmark's frames and sets its counters; false (the benchmark skipped) when the run did not
// start.
// The frame at that share of the sorted lengths.
double Percentile(std::vector<double>& sorted, double share)
{
    if (sorted.empty())
    {
        return 0.0;
    }
    const auto at = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

void SetTimingCounters(benchmark::State& state, FrameCounts& counts)
{
    std::vector<double>& times = counts.steadyMicroseconds;
    std::sort(times.begin(), times.end());
    state.counters["steady_median_us"] = Percentile(times, 0.5);
    state.counters["steady_p99_us"] = Percentile(times, 0.99);
    state.counters["steady_worst_us"] = times.empty() ? 0.0 : times.back();
    state.counters["layout_worst_us"] = counts.worstLayoutMicroseconds;
    state.counters["save_worst_us"] = counts.worstSaveMicroseconds;
}

bool MeasureFrames(benchmark::State& state, bool bot, FrameCounts& counts, Drawing drawing = Drawing::None)
{
    const bool drawn = drawing == Drawing::Recorded;
    RunningGame game(bot, drawing);
    if (game.track == nullptr || !game.track->isMoving())
    {
        state.SkipWithError("the run did not start");
        return false;
    }
    malloc_hook::SetListener(CountMalloc);
    t_RunsTheFrames = true;
    const char* trace = std::getenv("RUNBENCH_TRACE");
    s_Tracing = trace != nullptr;
    s_FramesLeftToTrace = s_Tracing ? std::max(1, std::atoi(trace)) : 0;
    s_Traces.count = 0;
    counts.steadyMicroseconds.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state)
    {
        s_Traces.count = 0; // the bench's own work between frames is no frame's
        const long before = s_Allocations.load(std::memory_order_relaxed);
        const long mallocsBefore = s_MallocAllocations.load(std::memory_order_relaxed);
        const long driverBefore = s_DriverAllocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        const RunningGame::FrameKind kind = game.Frame();
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        const long made = s_Allocations.load(std::memory_order_relaxed) - before;
        const long driver = s_DriverAllocations.load(std::memory_order_relaxed) - driverBefore;
        const long mallocs = s_MallocAllocations.load(std::memory_order_relaxed) - mallocsBefore - driver;
        if (drawn)
        {
            counts.drawCalls += game.lastDrawn().drawCalls();
            counts.uiCommands += game.lastDrawn().uiCommands;
        }
        EndTracedFrame(!kind.laidOut && !kind.saved, mallocs);
        if (kind.laidOut)
        {
            ++counts.layoutFrames;
            counts.layoutAllocations += made;
            counts.worstLayoutMicroseconds = std::max(counts.worstLayoutMicroseconds, micros);
        }
        else if (kind.saved)
        {
            // A rank gained saves the record in that very frame, and its serialization takes from the heap:
            // the one kind of frame besides a layout that may allocate.
            ++counts.saveFrames;
            counts.saveAllocations += made;
            counts.worstSaveMicroseconds = std::max(counts.worstSaveMicroseconds, micros);
        }
        else
        {
            ++counts.steadyFrames;
            counts.steadyAllocations += made;
            counts.steadyMicroseconds.push_back(micros);
            counts.steadyMallocs += mallocs;
            counts.steadyDriverMallocs += driver;
            counts.allocatingSteadyFrames += mallocs > 0 ? 1 : 0;
        }
    }
    s_Tracing = false;
    // Game seconds per wall second: how many times faster than real time the headless game runs.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * k_Frame, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame_no_segment"] = PerFrame(counts.steadyAllocations, counts.steadyFrames);
    state.counters["allocating_frames_no_segment"] = static_cast<double>(counts.allocatingSteadyFrames);
    state.counters["allocs_per_frame_new_segment"] = PerFrame(counts.layoutAllocations, counts.layoutFrames);
    state.counters["new_segment_frames"] = static_cast<double>(counts.layoutFrames);
    state.counters["allocs_per_save_frame"] = PerFrame(counts.saveAllocations, counts.saveFrames);
    state.counters["save_frames"] = static_cast<double>(counts.saveFrames);
    state.counters["live_segments"] = static_cast<double>(game.track->segments().size());
    SetTimingCounters(state, counts);
    state.counters["mallocs_per_frame_no_segment"] = PerFrame(counts.steadyMallocs, counts.steadyFrames);
    if (drawing == Drawing::Window)
    {
        state.counters["driver_mallocs_per_frame_no_segment"] =
            PerFrame(counts.steadyDriverMallocs, counts.steadyFrames);
    }
    if (drawn)
    {
        const auto frames = static_cast<long>(state.iterations());
        state.counters["draw_calls_per_frame"] = PerFrame(counts.drawCalls, frames);
        state.counters["ui_commands_per_frame"] = PerFrame(counts.uiCommands, frames);
    }
    return true;
}

void BM_RunFrame(benchmark::State& state)
{
    FrameCounts counts;
    MeasureFrames(state, false, counts);
}

void BM_RunFrameWithBot(benchmark::State& state)
{
    FrameCounts counts;
    MeasureFrames(state, true, counts);
}

// The frame as a window would draw it, on the recording backend: the collect, sort and text work, and the
// draw calls a frame asks of the GPU.
void BM_RunFrameDrawn(benchmark::State& state)
{
    FrameCounts counts;
    MeasureFrames(state, false, counts, Drawing::Recorded);
}

// The frame drawn into a 540x960 window with the OpenGL renderer; the allocations inside the driver are
// counted apart (driver_mallocs_per_frame_no_segment), the others are the game's, SDL's and the libraries'.
void BM_RunFrameWindowed(benchmark::State& state)
{
    FrameCounts counts;
    s_SplitDriver = true;
    MeasureFrames(state, false, counts, Drawing::Window);
    s_SplitDriver = false;
}

// The same frames, failed when any steady frame allocated at malloc: the figure cannot be missed, and
// the timing benchmarks above still report theirs.
void RequireSteadyFramesAllocateNothing(benchmark::State& state, bool bot, Drawing drawing = Drawing::None)
{
    FrameCounts counts;
    if (MeasureFrames(state, bot, counts, drawing) && counts.steadyMallocs > 0)
    {
        const std::string message =
            std::to_string(counts.allocatingSteadyFrames) + " of " + std::to_string(counts.steadyFrames) +
            " steady frames (no segment laid out or rows built, no save) allocated, " +
            std::to_string(counts.steadyMallocs) +
            " times in all; RUNBENCH_TRACE=N prints where for N of them";
        state.SkipWithError(message.c_str());
    }
}

void BM_SteadyFramesAllocateNothing(benchmark::State& state)
{
    RequireSteadyFramesAllocateNothing(state, false);
}

void BM_SteadyFramesAllocateNothingWithBot(benchmark::State& state)
{
    RequireSteadyFramesAllocateNothing(state, true);
}

// Drawn as in BM_RunFrameDrawn: the interface's texts and pictures included.
void BM_SteadyFramesAllocateNothingDrawn(benchmark::State& state)
{
    RequireSteadyFramesAllocateNothing(state, false, Drawing::Recorded);
}

BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_RunFrameWithBot)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_RunFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_RunFrameWindowed)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_SteadyFramesAllocateNothing)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_SteadyFramesAllocateNothingWithBot)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_SteadyFramesAllocateNothingDrawn)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
