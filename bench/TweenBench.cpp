// One frame's tween moment with many tweens running: screens of a busy menu (pulses, count-ups, glints)
// are a few dozen; this measures hundreds of endless tweens and sequences so regressions show.
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace
{

void BM_TweenFrame(benchmark::State& state)
{
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count) * 3, 0.0f);
    for (int i = 0; i < count; ++i)
    {
        float* a = &values[static_cast<size_t>(i) * 3];
        Tweens::To<float>([a] { return *a; }, [a](float v) { *a = v; }, 1.0f, 0.5f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::OutElastic);
        float* b = a + 1;
        float* c = a + 2;
        Sequence pulse = Tweens::CreateSequence();
        pulse.Append(Tweens::To<float>([b] { return *b; }, [b](float v) { *b = v; }, 1.2f, 2.0f))
            .Append(Tweens::To<float>([c] { return *c; }, [c](float v) { *c = v; }, 1.0f, 0.2f)
                        .SetEase(Ease::OutBack))
            .SetLoops(-1);
    }
    for (auto _ : state)
    {
        Engine::Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
    Engine::Reset();
}
BENCHMARK(BM_TweenFrame)->Arg(50)->Arg(500);

} // namespace
