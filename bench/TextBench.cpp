// What a changing counter costs the text code: a label showing "You've earned <color=#FFA323>N</color> COINS"
// laid out and drawn again after each change, and one run of text drawn into a cleared picture. Each
// benchmark also reports the heap blocks one change takes ("allocations"): every malloc, calloc and realloc
// of the program, the font renderer's included, is counted while a change is measured. Once its glyphs are
// cached a change takes none: BM_CounterTextChange fails when one did (CTest runs it).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/FontStack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "MallocHook.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

namespace
{
std::atomic<bool> s_Counting{false};
std::atomic<long> s_Allocations{0};

void Count()
{
    if (s_Counting.load(std::memory_order_relaxed))
    {
        s_Allocations.fetch_add(1, std::memory_order_relaxed);
    }
}
} // namespace

using namespace engine;

namespace
{
// Counts the allocations of the benchmark's measured part; the text is built outside it, as a screen's own
// number formatting is not the text code's.
class Counted
{
public:
    explicit Counted(benchmark::State& state) : m_State(state) {}
    ~Counted()
    {
        m_State.counters["allocations"] =
            benchmark::Counter(static_cast<double>(s_Allocations.load()), benchmark::Counter::kAvgIterations);
    }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    static void Start()
    {
        malloc_hook::SetListener(Count);
        s_Counting = true;
    }
    static void Stop() { s_Counting = false; }

private:
    benchmark::State& m_State;
};

void Format(std::string& text, int value)
{
    text.assign("You've earned <color=#FFA323>");
    text.append(std::to_string(value % 9000 + 1000));
    text.append("</color> COINS");
}

Text* BuildCounter()
{
    Engine::Reset();
    Screen::SetSize(540, 960);
    RectTransform* canvas = RectTransform::Create("Canvas");
    canvas->gameObject().AddComponent<Canvas>();
    RectTransform* rect = RectTransform::Create("Counter", &canvas->transform());
    rect->SetSizeDelta({900, 120});
    auto* label = rect->gameObject().AddComponent<Text>();
    label->SetFontSize(70);
    std::string text;
    // Every digit seen once, so the glyphs are in the cache as in a screen that has shown a few values.
    for (int value = 1000; value < 1010; ++value)
    {
        Format(text, value * 111);
        label->SetText(text);
        Engine::Step(1.0f / 60.0f);
    }
    return label;
}

void BM_CounterTextChange(benchmark::State& state)
{
    Text* label = BuildCounter();
    std::string text;
    s_Allocations = 0;
    int value = 0;
    {
        const Counted counted(state);
        for (auto _ : state)
        {
            Format(text, ++value);
            std::string next = text;
            Counted::Start();
            label->SetText(std::move(next));
            Engine::Step(1.0f / 60.0f);
            Counted::Stop();
        }
    }
    state.counters["rasters"] = static_cast<double>(label->rasterCount());
    const long allocations = s_Allocations.load();
    Engine::Reset();
    if (allocations > 0)
    {
        const std::string message = "changes of a counter whose glyphs are cached took " +
                                    std::to_string(allocations) + " heap blocks in " +
                                    std::to_string(state.iterations()) + " changes";
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_CounterTextChange);

void BM_DrawRun(benchmark::State& state)
{
    Engine::Reset();
    const FontFace* font = FontLibrary::Get(FontStack::DefaultPath(), 35);
    if (font == nullptr)
    {
        state.SkipWithError("no font");
        return;
    }
    const int width = FontLibrary::MeasureWidth(*font, "You've earned 9999 COINS");
    const int height = FontLibrary::Height(*font);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    std::string text;
    FontLibrary::DrawRun(*font, "You've earned 0123456789 COINS", glm::vec4(1.0f), pixels, width, height, 0,
                         0);
    s_Allocations = 0;
    int value = 0;
    {
        const Counted counted(state);
        for (auto _ : state)
        {
            text.assign("You've earned ").append(std::to_string(++value % 9000 + 1000)).append(" COINS");
            // A label draws into a cleared picture.
            std::fill(pixels.begin(), pixels.end(), uint8_t{0});
            Counted::Start();
            FontLibrary::DrawRun(*font, text, glm::vec4(1.0f), pixels, width, height, 0, 0);
            Counted::Stop();
        }
    }
    Engine::Reset();
}
BENCHMARK(BM_DrawRun);
} // namespace
