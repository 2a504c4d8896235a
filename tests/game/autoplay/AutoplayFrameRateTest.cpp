// The bot in the shipped scene "Main" at a slow and at a fast frame rate: a wall too tall to jump appears in
// its lane, a fifth of a second ahead once the frame that drew it has passed, and it drives around it at
// either rate.
#include "MainSceneFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/track/placeholders/Obstacle.h"
#include "game/vehicle/CharacterInputController.h"

#include <string>

namespace
{

class AutoplayFrameRateTest : public MainSceneFixture, public testing::WithParamInterface<FrameRate>
{
protected:
    // Seconds of driving between the car's front and the wall after the frame in which it appears.
    static constexpr float k_WarningTime = 0.2f;
    static constexpr float k_CarHalfDepth = 0.45f;

    // A wall as the content's tall obstacles stand, in `lane`, `ahead` units in front of the car's front.
    static engine::GameObject* PlaceWall(const CharacterInputController& car, int lane, float ahead)
    {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(engine::LayerMask::k_Obstacle);
        const float z = car.transform().position().z + k_CarHalfDepth + ahead + 0.5f;
        wall->transform().SetPosition(glm::vec3(CharacterInputController::LaneX(lane), 0.0f, z));
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->SetCenter(glm::vec3(0.0f, 1.5f, 0.0f));
        box->SetSize(glm::vec3(2.0f, 3.0f, 1.0f));
        wall->AddComponent<Obstacle>();
        return wall;
    }
};

TEST_P(AutoplayFrameRateTest, ATallWallAFifthOfASecondAheadIsDrivenAroundAtEverySpeed)
{
    const float frameTime = GetParam().frameTime;
    GameState* state = BotRunUnderWay(frameTime);
    ASSERT_NE(state, nullptr);
    TrackManager& track = *state->trackManager;
    CharacterInputController& car = *track.characterController;

    for (float speed : {MainScene::k_CarMinSpeed, 20.0f, MainScene::k_CarMaxSpeed})
    {
        SCOPED_TRACE(speed);
        ClearTheRoad(track);
        for (int frame = 0; frame < 10; ++frame)
        {
            track.SetSpeed(speed);
            Step(1, frameTime);
        }
        const int lane = car.GetCurrentLane();
        const int lives = car.currentLife();
        engine::GameObject* wall = PlaceWall(car, lane, speed * (k_WarningTime + frameTime));
        const float passed = wall->transform().position().z + 1.0f + k_CarHalfDepth;
        for (int frame = 0; frame < 100 && track.isMoving() && car.transform().position().z < passed; ++frame)
        {
            track.SetSpeed(speed);
            Step(1, frameTime);
        }
        EXPECT_EQ(car.currentLife(), lives) << "the car ran into the wall";
        EXPECT_NE(car.GetCurrentLane(), lane);
        ASSERT_TRUE(track.isMoving());
        engine::DestroyImmediate(wall);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, AutoplayFrameRateTest, k_SlowAndFastFrames, FrameRateName);

} // namespace
