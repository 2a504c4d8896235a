// Copies a segment of the shipped catalogue and lets its placeholders turn into models, as the track does for
// every new segment of a run.
#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/SegmentController.h"

#include <benchmark/benchmark.h>

namespace
{
// Pumps frames by hand because the detached load sequence needs engine steps to advance. It gives
// up after 30 frames and reports failure, and it takes no step when the catalogue is already
// loaded.
bool LoadCatalogue()
{
    engine::Application::SetStreamingAssetsPath(std::string(VROOMLY_SOURCE_DIR) + "/content");
    engine::RoutineScheduler::StartDetached(AssetBundlesDatabaseHandler::LoadSequence());
    for (int frame = 0; frame < 30 && !ThemeDatabase::Instance()->isLoaded; ++frame)
    {
        engine::Engine::Step(1.0f / 60.0f);
    }
    return ThemeDatabase::Instance()->isLoaded;
}

void InstantiateSegment(benchmark::State& state, const char* segmentName)
{
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    if (!LoadCatalogue())
    {
        state.SkipWithError("the content did not load");
        return;
    }
    SegmentController* segment = nullptr;
    for (auto* candidate : ThemeDatabase::Instance()->data->hardSegments)
    {
        // There is no early exit, so the last match wins. A reward segment would also replace a
        // hard one of the same name, because that list is searched second.
        segment = candidate->name() == segmentName ? candidate : segment;
    }
    for (auto* candidate : ThemeDatabase::Instance()->data->rewardSegments)
    {
        segment = candidate->name() == segmentName ? candidate : segment;
    }
    if (segment == nullptr)
    {
        state.SkipWithError("no such segment");
        return;
    }
    for (auto _ : state)
    {
        SegmentController* copy = engine::Instantiate(*segment);
        if (copy == nullptr)
        {
            state.SkipWithError("the segment could not be copied");
            return;
        }
        // Set before the step, so that the placeholders' first frame already sees the zone index.
        copy->assignedZoneIndex = 1;
        engine::Engine::Step(1.0f / 60.0f); // the placeholders' first frame
        // Removing the copy is kept out of the timing. It still has to happen in each pass, or
        // later steps would also update the copies left by earlier ones.
        state.PauseTiming();
        engine::DestroyImmediate(&copy->gameObject());
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK_CAPTURE(InstantiateSegment, HardGates, "Hard_Gates")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InstantiateSegment, RewardStairs, "Reward_Stairs")->Unit(benchmark::kMicrosecond);
