// The run on a slow and on a fast device: with the main scene's tuning, a jump, a slide, a lane change and a
// hit come out the same at 20, 30, 60 and 144 frames a second, within one frame's travel of the finest.
#include "engine/core/Instantiate.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RampCollider.h"
#include "game/scenes/MainScene.h"
#include "game/vehicle/VehicleFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace vehicle_testing;
using engine::KeyCode;

namespace
{

constexpr float k_Speed = MainScene::k_CarMinSpeed;
const float k_Floor = CharacterInputController::k_StartingPosition.y;

// What one move came to: the track covered until it was over, and how high the car got.
struct Outcome
{
    float distance = 0.0f;
    float height = 0.0f;
};

struct FrameRate
{
    const char* name;
    float frameTime;
};

class FrameRateTest : public VehicleFixture, public testing::WithParamInterface<FrameRate>
{
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        controller->jumpHeight = MainScene::k_JumpHeight;
        controller->jumpTime = MainScene::k_JumpTime;
        controller->gravity = MainScene::k_Gravity;
        controller->slideLength = MainScene::k_SlideLength;
        controller->minSpeed = MainScene::k_CarMinSpeed;
        controller->maxSpeed = MainScene::k_CarMaxSpeed;
    }

public:
    // Presses `key` at `frameTime`, steps until the move has `begun`, then until it is `over`: the car's
    // forward travel from the frame it began and its highest point above the floor.
    Outcome Measure(float frameTime, KeyCode key, const std::function<bool()>& begun,
                    const std::function<bool()>& over)
    {
        BeginRun(k_Speed);
        input->PressKey(key);
        Outcome outcome;
        std::optional<float> start;
        for (int frame = 0; frame < 2000; ++frame)
        {
            Step(1, frameTime);
            outcome.height = std::max(outcome.height, carY() - k_Floor);
            if (!start)
            {
                start = begun() ? std::optional<float>(carZ()) : std::nullopt;
                continue;
            }
            if (over())
            {
                outcome.distance = carZ() - *start;
                return outcome;
            }
        }
        ADD_FAILURE() << "the move never ended";
        return outcome;
    }

    Outcome Jump(float frameTime)
    {
        return Measure(
            frameTime, KeyCode::UpArrow, [this] { return controller->isJumping(); },
            [this] { return carY() <= k_Floor; });
    }
    Outcome Slide(float frameTime)
    {
        return Measure(
            frameTime, KeyCode::DownArrow, [this] { return controller->isSliding(); },
            [this] { return !controller->isSliding(); });
    }
    Outcome LaneChange(float frameTime)
    {
        return Measure(
            frameTime, KeyCode::RightArrow, [this] { return controller->GetCurrentLane() == 2; },
            [this] { return carX() >= CharacterInputController::LaneX(2); });
    }
    // The track covered until an obstacle 30 units ahead costs a life.
    Outcome Hit(float frameTime)
    {
        controller->maxLife = 2;
        BeginRun(k_Speed);
        const float start = carZ();
        PlaceObstacle(start + 30.0f);
        Outcome outcome;
        for (int frame = 0; frame < 2000 && controller->currentLife() == 2; ++frame)
        {
            Step(1, frameTime);
            outcome.distance = carZ() - start;
        }
        EXPECT_EQ(controller->currentLife(), 1);
        return outcome;
    }

    // The main scene's capsule and hit box; only the hit box meets obstacles.
    void UseTheScenesCar()
    {
        capsule->SetHeight(1.6f);
        capsule->SetRadius(0.5f);
        capsule->SetCenter(glm::vec3(0.0f));
        hitBox->SetCenter(glm::vec3(0.0f));
        hitBox->SetSize(glm::vec3(1.1f, 1.6f, 0.9f));
        controller->gameObject().SetLayer(MainScene::k_CarLayer);
        engine::Physics::IgnoreLayerCollision(MainScene::k_CarLayer, engine::LayerMask::k_Obstacle);
    }

    // A ramp in the middle lane onto a two-row platform whose face is a hit, as the shipped models are.
    // Answers the lives left after driving over it.
    int DriveOverRampAndPlatform(float frameTime, float speed)
    {
        engine::GameObject* ramp = engine::GameObject::Create("Ramp");
        ramp->SetLayer(engine::LayerMask::k_Walkable);
        ramp->transform().SetPosition(glm::vec3(0.0f, 0.0f, 20.0f));
        auto* slope = ramp->AddComponent<engine::RampCollider>();
        slope->SetCenter(glm::vec3(0.0f, 1.25f, 2.0f));
        slope->SetSize(glm::vec3(2.2f, 2.5f, 4.0f));
        MakeBox("Top", glm::vec3(0.0f, 2.35f, 28.0f), glm::vec3(2.2f, 0.3f, 8.0f),
                engine::LayerMask::k_Walkable);
        MakeBox("Collider", glm::vec3(0.0f, 1.1f, 28.0f), glm::vec3(2.0f, 2.2f, 7.8f),
                engine::LayerMask::k_Obstacle)
            ->AddComponent<Obstacle>();
        controller->maxLife = 2;
        BeginRun(speed);
        for (int frame = 0; frame < 2000 && carZ() < 36.0f && controller->currentLife() == 2; ++frame)
        {
            Step(1, frameTime);
        }
        return controller->currentLife();
    }

    // A slide under a bar (bottom 1.4 above the road, like the shipped ones) that stands `ahead` units in
    // front of the car when the slide begins. Answers the lives left after passing it.
    int SlideUnderBar(float frameTime, float speed, float ahead)
    {
        controller->maxLife = 2;
        BeginRun(speed);
        input->PressKey(KeyCode::DownArrow);
        for (int frame = 0; frame < 10 && !controller->isSliding(); ++frame)
        {
            Step(1, frameTime);
        }
        EXPECT_TRUE(controller->isSliding());
        const float bar = carZ() + 0.45f + ahead;
        engine::GameObject* wall = MakeBox("Bar", glm::vec3(0.0f, 1.9f, bar + 0.25f),
                                           glm::vec3(2.2f, 1.0f, 0.5f), engine::LayerMask::k_Obstacle);
        wall->AddComponent<Obstacle>();
        for (int frame = 0; frame < 2000 && carZ() - 0.45f < bar + 0.5f && controller->currentLife() == 2;
             ++frame)
        {
            Step(1, frameTime);
        }
        engine::DestroyImmediate(wall);
        return controller->currentLife();
    }

    // The reference: the finest frames.
    static constexpr float k_Finest = 1.0f / 144.0f;
};

std::string RateName(const testing::TestParamInfo<FrameRate>& rate)
{
    return rate.param.name;
}

TEST_P(FrameRateTest, AJumpASlideALaneChangeAndAHitCoverTheSameTrack)
{
    const float frameTime = GetParam().frameTime;
    const float forward = k_Speed * frameTime;
    // The car rises fastest while it leaves the ground.
    const float upward = MainScene::k_JumpHeight * MainScene::k_JumpTime * frameTime;
    struct Move
    {
        const char* name;
        Outcome (FrameRateTest::*measure)(float);
    };
    for (const Move& move :
         {Move{"jump", &FrameRateTest::Jump}, Move{"slide", &FrameRateTest::Slide},
          Move{"lane change", &FrameRateTest::LaneChange}, Move{"hit", &FrameRateTest::Hit}})
    {
        SCOPED_TRACE(move.name);
        const Outcome reference = (this->*move.measure)(k_Finest);
        const Outcome measured = (this->*move.measure)(frameTime);
        EXPECT_GT(reference.distance, 0.0f);
        EXPECT_NEAR(measured.distance, reference.distance, forward + k_Speed * k_Finest);
        EXPECT_NEAR(measured.height, reference.height, upward + 0.01f);
    }
    const Outcome jump = Jump(frameTime);
    EXPECT_GT(jump.height, MainScene::k_JumpHeight) << "the jump leaves the ground at every frame rate";
}

TEST_P(FrameRateTest, TheCarDrivesUpARampOntoAPlatform)
{
    UseTheScenesCar();
    for (float speed : {MainScene::k_CarMinSpeed, 20.0f, MainScene::k_CarMaxSpeed})
    {
        EXPECT_EQ(DriveOverRampAndPlatform(GetParam().frameTime, speed), 2)
            << "the platform's face was hit at speed " << speed;
    }
}

TEST_P(FrameRateTest, ASlideBegunInTimePassesUnderABar)
{
    UseTheScenesCar();
    const float frameTime = GetParam().frameTime;
    for (float speed : {MainScene::k_CarMinSpeed, 21.0f, MainScene::k_CarMaxSpeed})
    {
        const float slide =
            MainScene::k_SlideLength * (1.0f + (speed - MainScene::k_CarMinSpeed) /
                                                   (MainScene::k_CarMaxSpeed - MainScene::k_CarMinSpeed));
        // The slide covers the bar with one frame's travel to spare.
        const float ahead = slide - 0.5f - 0.9f - 2.0f * speed * frameTime;
        EXPECT_EQ(SlideUnderBar(frameTime, speed, ahead), 2) << "hit the bar at speed " << speed;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, FrameRateTest,
                         testing::Values(FrameRate{"Fps20", 1.0f / 20.0f}, FrameRate{"Fps30", 1.0f / 30.0f},
                                         FrameRate{"Fps60", 1.0f / 60.0f},
                                         FrameRate{"Fps144", 1.0f / 144.0f}),
                         RateName);

} // namespace
