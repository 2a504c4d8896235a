// The user interface's per-frame cost on a menu-sized screen: 20 panels of 5 images and 2 labels
// (140 graphics, 40 of them texts) laid out and drawn each frame, a pointer raycast over them, and
// one label rasterized again after its text changed.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace
{
constexpr int k_PanelCount = 20;
// Counts the panel's own background image, so a panel has one background and four icons.
constexpr int k_ImagesPerPanel = 5;
constexpr int k_LabelsPerPanel = 2;

RectTransform* AddRect(Transform& parent, const std::string& name, glm::vec2 size, glm::vec2 position)
{
    RectTransform* rect = RectTransform::Create(name, &parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Starts from a reset engine, so each benchmark measures the same scene whatever ran before it.
void BuildMenu()
{
    Engine::Reset();
    Screen::SetSize(540, 960);
    RectTransform* root = RectTransform::Create("Canvas");
    root->gameObject().AddComponent<Canvas>();
    for (int panel = 0; panel < k_PanelCount; ++panel)
    {
        // Four columns and five rows around the canvas anchor. Panel 6 is in column 2, row 1, so
        // it sits at x = 2 * 250 - 375 = 125 and y = 350 - 700 = -350.
        const glm::vec2 at(static_cast<float>(panel % 4) * 250.0f - 375.0f,
                           static_cast<float>(panel / 4) * 350.0f - 700.0f);
        RectTransform* box = AddRect(root->transform(), "panel", {240, 340}, at);
        box->gameObject().AddComponent<Image>();
        // Starts at 1 because the box already carries the first image. The icons then run from x =
        // -60 to x = 60 in steps of 40.
        for (int image = 1; image < k_ImagesPerPanel; ++image)
        {
            AddRect(box->transform(), "icon", {50, 50}, {static_cast<float>(image) * 40.0f - 100.0f, 100.0f})
                ->gameObject()
                .AddComponent<Image>();
        }
        for (int label = 0; label < k_LabelsPerPanel; ++label)
        {
            auto* text =
                AddRect(box->transform(), "label", {220, 60}, {0.0f, static_cast<float>(label) * -70.0f})
                    ->gameObject()
                    .AddComponent<Text>();
            text->SetText("<color=#FFA323>" + std::to_string(panel * 100 + label) + "</color> COINS");
        }
    }
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The first frame runs here, so the cost of setting up the new objects stays out of the
    // measured loops.
    Engine::Step(1.0f / 60.0f);
}

void BM_UiLayoutAndDraw(benchmark::State& state)
{
    BuildMenu();
    for (auto _ : state)
    {
        Engine::Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(UiDrawList::Get().commands().data());
    }
    // Read before the reset, while the draw list still belongs to the last measured frame.
    state.counters["commands"] = static_cast<double>(UiDrawList::Get().commands().size());
    Engine::Reset();
}
BENCHMARK(BM_UiLayoutAndDraw);

void BM_UiRaycast(benchmark::State& state)
{
    BuildMenu();
    for (auto _ : state)
    {
        // No step runs in this loop, so the time is the raycast's alone, against the layout
        // BuildMenu left. The point is the middle of the 540 x 960 screen.
        benchmark::DoNotOptimize(EventSystem::ObjectUnderPoint({270.0f, 480.0f}));
    }
    Engine::Reset();
}
BENCHMARK(BM_UiRaycast);

void BM_TextRasterize(benchmark::State& state)
{
    BuildMenu();
    Text* label = SceneManager::FindObjectOfType<Text>();
    int value = 0;
    for (auto _ : state)
    {
        // The number grows in each pass, so the label never gets the text it already shows. The
        // step after it runs the whole menu's frame, which is therefore part of the measured time.
        label->SetText("You've earned <color=#FFA323>" + std::to_string(++value) + "</color> COINS");
        Engine::Step(1.0f / 60.0f);
    }
    Engine::Reset();
}
BENCHMARK(BM_TextRasterize);
} // namespace
