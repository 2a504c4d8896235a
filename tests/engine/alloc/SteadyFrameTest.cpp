// A steady frame of a small scene that does on a small scale what a run does every frame takes nothing from
// the heap: a camera over moving boxes, a light, a particle effect, a counter text that changes every frame,
// a car driven through triggers, objects switched off and on, routines and tweens that start and end.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/counting/AllocationCounter.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace
{
constexpr float k_Frame = 1.0f / 60.0f;
constexpr float k_TrackLength = 30.0f;

// Drives its car along the track and back to the start, so it keeps passing the same triggers.
class Driver : public Component
{
protected:
    void Update() override
    {
        if (transform().position().z > k_TrackLength)
        {
            transform().SetPosition(glm::vec3(0.0f, 0.02f, 0.0f));
        }
        GetComponent<CharacterController>()->Move(glm::vec3(0.0f, 0.0f, 20.0f) * Time::deltaTime());
    }
};

class TriggerCounter : public Component
{
public:
    int enters = 0;
    int exits = 0;

    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// The frame's game work: moves the boxes, shows a new number, switches one box off and on, and every few
// frames starts a short routine and a tween.
class Busy : public Component
{
public:
    std::vector<Transform*> boxes;
    Text* counter = nullptr;
    int routinesFinished = 0;
    float tweened = 0.0f;

protected:
    void Update() override
    {
        ++m_Frame;
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            const float phase = static_cast<float>(m_Frame) * 0.05f + static_cast<float>(i);
            boxes[i]->SetLocalPosition(
                glm::vec3(std::sin(phase) * 3.0f, 1.0f, 6.0f + static_cast<float>(i) * 2.0f));
        }
        // Four digits all along, so the counter's picture keeps its size.
        counter->SetText(std::to_string(1000 + m_Frame % 9000));
        boxes.front()->gameObject().SetActive(m_Frame % 20 < 10);
        if (m_Frame % 10 == 0)
        {
            StartCoroutine(ShortRoutine());
        }
        if (m_Frame % 15 == 0)
        {
            Tweens::To(*this, tweened, static_cast<float>(m_Frame), 0.1f);
        }
    }

private:
    Routine ShortRoutine()
    {
        co_await WaitForSeconds(0.05f);
        co_await NextFrame();
        ++routinesFinished;
    }

    int m_Frame = 0;
};

class SteadyFrameTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
        GameObject::Create("camera")->AddComponent<Camera>();
        GameObject::Create("light")->AddComponent<Light>();
        GameObject::Create("sparks")->AddComponent<ParticleSystem>();

        busy = GameObject::Create("busy")->AddComponent<Busy>();
        for (int i = 0; i < 8; ++i)
        {
            GameObject* box = GameObject::Create("box " + std::to_string(i));
            box->AddComponent<MeshRenderer>(PrimitiveMesh::Get(PrimitiveType::Box), Material::Create());
            busy->boxes.push_back(&box->transform());
        }

        RectTransform* canvas = RectTransform::Create("canvas");
        canvas->gameObject().AddComponent<Canvas>();
        RectTransform* label = RectTransform::Create("counter", &canvas->transform());
        label->SetSizeDelta(glm::vec2(520.0f, 120.0f));
        busy->counter = label->gameObject().AddComponent<Text>();

        GameObject* ground = GameObject::Create("ground");
        ground->SetLayer(LayerMask::k_Walkable);
        ground->transform().SetPosition(glm::vec3(0.0f, -0.5f, k_TrackLength * 0.5f));
        ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(10.0f, 1.0f, k_TrackLength * 2.0f));
        for (int i = 0; i < 4; ++i)
        {
            GameObject* pickup = GameObject::Create("pickup " + std::to_string(i));
            pickup->SetLayer(LayerMask::k_Collectable);
            pickup->transform().SetPosition(glm::vec3(0.0f, 0.6f, 5.0f + static_cast<float>(i) * 6.0f));
            auto* box = pickup->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            triggers.push_back(pickup->AddComponent<TriggerCounter>());
        }
        GameObject* car = GameObject::Create("car");
        car->transform().SetPosition(glm::vec3(0.0f, 0.02f, 0.0f));
        auto* controller = car->AddComponent<CharacterController>();
        controller->SetRadius(0.5f);
        controller->SetHeight(1.2f);
        controller->SetCenter(glm::vec3(0.0f, 0.6f, 0.0f));
        auto* hitBox = GameObject::Create("hit box", &car->transform())->AddComponent<BoxCollider>();
        hitBox->SetIsTrigger(true);
        hitBox->SetCenter(glm::vec3(0.0f, 0.6f, 0.0f));
        car->AddComponent<Driver>();
    }

    int TriggerEnters() const
    {
        int enters = 0;
        for (const TriggerCounter* trigger : triggers)
        {
            enters += trigger->enters;
        }
        return enters;
    }

    Renderer renderer;
    Busy* busy = nullptr;
    std::vector<TriggerCounter*> triggers;
};
} // namespace

TEST_F(SteadyFrameTest, AllocatesNothingOnceWarm)
{
    // Two laps of the track: every list has grown to what the scene needs.
    Step(180, k_Frame);
    const int rastersBefore = busy->counter->rasterCount();
    const int routinesBefore = busy->routinesFinished;
    const int entersBefore = TriggerEnters();

    int allocations = 0;
    {
        testing_support::AllocationCounter counter;
        Step(180, k_Frame);
        allocations = counter.count();
    }

    EXPECT_EQ(allocations, 0);
    // The frames did the work they were meant to.
    EXPECT_GE(busy->counter->rasterCount() - rastersBefore, 179)
        << "the counter text was drawn anew every frame";
    EXPECT_GE(busy->routinesFinished - routinesBefore, 17);
    EXPECT_GE(TriggerEnters() - entersBefore, 8) << "the car went through every trigger twice";
    EXPECT_GT(busy->tweened, 180.0f) << "the tweens ran";
    EXPECT_GT(static_cast<NullBackend&>(renderer.backend()).lastFrame().meshDraws(), 0);
}

TEST_F(SteadyFrameTest, AFrameThatMakesAnObjectIsCounted)
{
    Step(180, k_Frame);
    testing_support::AllocationCounter counter;
    GameObject::Create("new");
    Step(1, k_Frame);
    EXPECT_GT(counter.count(), 0);
}

TEST_F(SteadyFrameTest, ACounterGainingDigitsIsDrawnInPlaceOnceItHasChangedSize)
{
    Step(180, k_Frame);
    busy->SetEnabled(false);
    Text& text = *busy->counter;
    // The text's lists have seen longer texts; the first change of size takes the room of the rectangle.
    text.SetText("Score: 123456");
    Step(1, k_Frame);
    text.SetText("7");
    Step(1, k_Frame);
    const Texture* picture = text.texture().get();
    std::array<int, 3> widths{};
    int allocations = 0;
    {
        testing_support::AllocationCounter counter;
        for (size_t i = 0; i < widths.size(); ++i)
        {
            text.SetText(std::array{"512", "4096", "65536"}[i]);
            Step(1, k_Frame);
            widths[i] = text.texture()->width();
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(text.texture().get(), picture);
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
    EXPECT_EQ(text.texture()->pixels().size(), static_cast<size_t>(widths[2] * text.texture()->height() * 4));
}
