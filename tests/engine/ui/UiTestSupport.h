#pragma once
// Small user interfaces for the UI tests: a canvas over a 1080x1920 screen, elements placed in it,
// scripted touches, and the frame's draw commands.
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace ui_testing
{

struct Placement
{
    glm::vec2 size{100.0f};
    glm::vec2 position{0.0f};
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
};

class UiTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
    }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0)
    {
        engine::RectTransform* rect = engine::RectTransform::Create(name);
        auto* canvas = rect->gameObject().AddComponent<engine::Canvas>();
        canvas->SetSortOrder(sortOrder);
        return canvas;
    }

    engine::RectTransform* Place(engine::RectTransform* rect, const Placement& placement)
    {
        rect->SetAnchors(placement.anchorMin, placement.anchorMax);
        rect->SetPivot(placement.pivot);
        rect->SetSizeDelta(placement.size);
        rect->SetAnchoredPosition(placement.position);
        return rect;
    }

    engine::RectTransform* MakeRect(engine::Component& parent, const std::string& name,
                                    const Placement& placement = {})
    {
        return Place(engine::RectTransform::Create(name, &parent.transform()), placement);
    }

    template <class T>
    T* Make(engine::Component& parent, const std::string& name, const Placement& placement = {})
    {
        return MakeRect(parent, name, placement)->gameObject().AddComponent<T>();
    }

    engine::EventSystem* MakeEventSystem()
    {
        return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    engine::ScriptedInputBackend& ScriptInput() { return engine::ScriptedInputBackend::Install(); }

    // A window point given from the top-left corner, as the input reports it (from the bottom-left).
    static glm::vec2 FromTop(float x, float y)
    {
        return {x, static_cast<float>(engine::Screen::height()) - y};
    }

    // Runs one frame and answers the commands the UI drew in it.
    const std::vector<engine::UiDrawCommand>& DrawFrame()
    {
        Step();
        return engine::UiDrawList::Get().commands();
    }

    // Runs frames until the scripted input has all been played, plus one.
    void PlayInput(engine::ScriptedInputBackend& input) { Step(input.pendingFrames() + 1); }
};

} // namespace ui_testing
