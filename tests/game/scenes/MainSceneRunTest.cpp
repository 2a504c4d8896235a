// The run in the shipped scene "Main" over the shipped content, with nothing installed by the test: the car's
// and the driver's state machines come from content, movers move, a lesson cut short leaves no steering
// block behind, and the music switch holds.
#include "game/autoplay/MainSceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/audio/GameAudioBuilder.h"
#include "game/audio/MusicPlayer.h"
#include "game/garage/Vehicle.h"
#include "game/scenes/MainScene.h"
#include "game/track/placeholders/Obstacle.h"
#include "game/track/placeholders/WalkableController.h"
#include "game/track/run/Lanes.h"
#include "game/track/run/RowController.h"
#include "game/track/run/SegmentController.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

namespace
{

class MainSceneRunTest : public MainSceneFixture
{
protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        input = &engine::ScriptedInputBackend::Install();
    }

    CharacterInputController& Car() const { return *state->trackManager->characterController; }
    TrackManager& Track() const { return *state->trackManager; }
    engine::Animator* CarAnimator() const
    {
        return Car().character->vehicle->GetComponent<engine::Animator>();
    }
    engine::Animator* DriverAnimator() const { return Car().character->animator.Get(); }

    void LoadRun(bool pastTheLesson = false)
    {
        state = LoadMain(pastTheLesson);
        ASSERT_NE(state, nullptr);
        for (int frame = 0; frame < 400 && !Track().isMoving(); ++frame)
        {
            Step(1, k_Frame);
        }
        ASSERT_TRUE(Track().isMoving());
    }

    // A wall across the road `ahead` units in front of the car, as an obstacle model would stand.
    void PlaceWall(float ahead) const
    {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(engine::LayerMask::k_Obstacle);
        wall->transform().SetPosition(Car().transform().position() + glm::vec3(0.0f, 0.0f, ahead));
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(9.0f, 3.0f, 1.0f));
        box->SetIsTrigger(true);
        wall->AddComponent<Obstacle>();
    }

    // The first row of the live segments at least `ahead` units in front of the car.
    RowController* RowAhead(float ahead) const
    {
        const float z = Car().transform().position().z + ahead;
        for (const engine::Ref<SegmentController>& segment : Track().segments())
        {
            for (const engine::Ref<RowController>& row : segment->rows)
            {
                if (row && row->transform().position().z >= z)
                {
                    return row.Get();
                }
            }
        }
        return nullptr;
    }

    // A movable walkable of the zone's models on the middle lane of `row`, set off by the car `rowsBefore`
    // rows ahead of it.
    WalkableController* PlaceMover(RowController& row, WalkableController::WalkableType type,
                                   float rowsBefore) const
    {
        engine::GameObject* holder = engine::GameObject::Create("Mover", &row.transform());
        auto* walkable = holder->AddComponent<WalkableController>();
        walkable->type = type;
        walkable->isMovable = true;
        walkable->triggerDistance = -rowsBefore;
        return walkable;
    }

    template <class Predicate> int StepUntil(Predicate done, int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Step(1, k_Frame);
            if (done())
            {
                return frame;
            }
        }
        return -1;
    }

    engine::ScriptedInputBackend* input = nullptr;
    GameState* state = nullptr;
};

TEST_F(MainSceneRunTest, TheCarAndTheDriverPlayTheirStateMachinesFromContentWithTheDriverInTheSeat)
{
    LoadRun();
    engine::Animator* car = CarAnimator();
    engine::Animator* driver = DriverAnimator();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(driver, nullptr);
    for (const char* parameter :
         {"Dead", "Moving", "Jumping", "JumpSpeed", "Sliding", "DriftRandom", "Turning", "TurningDir", "Hit"})
    {
        EXPECT_TRUE(car->HasParameter(parameter)) << parameter;
        EXPECT_TRUE(driver->HasParameter(parameter)) << parameter;
    }
    for (const char* parameter : {"Boost", "Victory", "VictoryStart", "VictoryRandom"})
    {
        EXPECT_TRUE(driver->HasParameter(parameter)) << parameter;
    }
    const engine::GameObject* seat = Car().character->vehicle->characterJoint.Get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(driver->transform().parent(), &seat->transform()) << "the driver's body sits in the car";
    Step(60, k_Frame);
    EXPECT_TRUE(car->GetCurrentStateInfo().IsName("Running"));
    EXPECT_TRUE(driver->GetCurrentStateInfo().IsName("Running"));
}

// The results screen draws one of three cheers; each has a state of its own.
TEST_F(MainSceneRunTest, TheDriverHasAStateForEachCelebration)
{
    LoadRun();
    engine::Animator& driver = *DriverAnimator();
    for (int variant = 0; variant < 3; ++variant)
    {
        driver.SetFloat("VictoryRandom", static_cast<float>(variant));
        driver.SetTrigger("VictoryStart");
        driver.SetBool("Victory", true);
        Step(2, k_Frame);
        EXPECT_TRUE(driver.GetCurrentStateInfo().IsName("Victory" + std::to_string(variant)));
        driver.SetBool("Victory", false);
        Step(2, k_Frame);
    }
}

TEST_F(MainSceneRunTest, AHitWithTwoLivesLeavesOneAndTheTrackMovingAgainAfterTheHitSequence)
{
    LoadRun();
    Car().maxLife = 2;
    Car().SetCurrentLife(2);
    PlaceWall(6.0f);
    ASSERT_NE(StepUntil([this] { return Car().currentLife() < 2; }, 120), -1) << "the car never met the wall";
    EXPECT_EQ(Car().currentLife(), 1);
    EXPECT_FALSE(Track().isMoving());
    Step(2, k_Frame);
    EXPECT_TRUE(DriverAnimator()->GetCurrentStateInfo().IsName("Hit"));
    EXPECT_TRUE(CarAnimator()->GetCurrentStateInfo().IsName("Hit"));

    const int restarted = StepUntil([this] { return Track().isMoving(); }, 180);
    ASSERT_NE(restarted, -1) << "the track stayed stopped after the hit";
    EXPECT_GT(restarted, 30) << "the hit sequence plays first";
    EXPECT_TRUE(Car().characterCollider->isInvincible());
    EXPECT_TRUE(state->isRunning());
    const float z = Car().transform().position().z;
    Step(30, k_Frame);
    EXPECT_GT(Car().transform().position().z, z + 1.0f) << "the car drives on";
    EXPECT_EQ(Car().currentLife(), 1);
}

TEST_F(MainSceneRunTest, TheFinalCrashPlaysTheCrashAndTheNextRunStartsAfresh)
{
    LoadRun();
    PlaceWall(6.0f);
    ASSERT_NE(StepUntil([this] { return !state->isRunning(); }, 120), -1);
    Step(40, k_Frame);
    EXPECT_TRUE(CarAnimator()->GetCurrentStateInfo().IsName("Crash"));
    EXPECT_TRUE(DriverAnimator()->GetCurrentStateInfo().IsName("Crash"));
    EXPECT_FALSE(Track().isMoving()) << "the crash does not restart the track";
    ASSERT_TRUE(RunAgainAfterTheCrash(*state));
    Step(2, k_Frame);
    EXPECT_TRUE(DriverAnimator()->GetCurrentStateInfo().IsName("Idle"));
    ASSERT_NE(StepUntil([this] { return Track().isMoving(); }, 400), -1);
    Step(2, k_Frame);
    EXPECT_TRUE(DriverAnimator()->GetCurrentStateInfo().IsName("RunStart"));
}

// A movable platform beside the car is set off by its trigger and slides towards the car while the track
// moves.
TEST_F(MainSceneRunTest, AMovableWalkableTriggeredByTheCarMovesWhileTheTrackMoves)
{
    LoadRun();
    Car().characterCollider->SetInvincible(60.0f); // nothing of the track ends the run meanwhile
    RowController* row = RowAhead(30.0f);
    ASSERT_NE(row, nullptr);
    engine::GameObject* holder = engine::GameObject::Create("Mover", &row->left->transform());
    auto* walkable = holder->AddComponent<WalkableController>();
    walkable->type = WalkableController::WalkableType::WalkableLenght1;
    walkable->isMovable = true;
    Step(1, k_Frame);
    ASSERT_NE(holder->Find("WalkableLenght1"), nullptr) << "the zone's model is placed";
    const float placed = walkable->transform().position().z;

    const int triggered = StepUntil([walkable] { return walkable->triggered(); }, 300);
    ASSERT_NE(triggered, -1) << "the car never reached the trigger";
    const float atTrigger = walkable->transform().position().z;
    EXPECT_LE(placed - atTrigger, 10.0f * k_Frame + 1e-3f) << "it stood still until the frame it was set off";
    EXPECT_NEAR(atTrigger - Car().transform().position().z, 20.0f, 2.0f);
    Step(6, k_Frame);
    EXPECT_NEAR(walkable->transform().position().z, atTrigger - 6.0f * 10.0f * k_Frame, 0.05f);

    Track().StopMove();
    const float stopped = walkable->transform().position().z;
    Step(10, k_Frame);
    EXPECT_FLOAT_EQ(walkable->transform().position().z, stopped);
}

// At 20 frames a second a movable ramp and the movable platform behind it, set off as the ferry segment's
// are, slide towards the car before each of its steps: the car drives up the ramp and along the platform's
// top without running into its face.
TEST_F(MainSceneRunTest, AtTwentyFramesASecondTheCarRidesUpAMovingRampOntoAMovingPlatform)
{
    LoadRun(true);
    constexpr float k_LongFrame = 0.05f;
    for (float speed : {MainScene::k_CarMinSpeed, 20.0f, MainScene::k_CarMaxSpeed})
    {
        SCOPED_TRACE(speed);
        ClearTheRoad(Track());
        RowController* rampRow = RowAhead(40.0f);
        ASSERT_NE(rampRow, nullptr);
        const float rampAhead = rampRow->transform().position().z - Car().transform().position().z;
        RowController* platformRow = RowAhead(rampAhead + 1.0f);
        ASSERT_NE(platformRow, nullptr);
        PlaceMover(*rampRow, WalkableController::WalkableType::MovableRamp, 6.0f);
        WalkableController* platform =
            PlaceMover(*platformRow, WalkableController::WalkableType::WalkableLenght2, 7.0f);
        Track().SetSpeed(speed);
        Step(1, k_LongFrame);
        ASSERT_NE(platform->gameObject().Find("WalkableLenght2"), nullptr) << "the zone's model is placed";

        const int lives = Car().currentLife();
        float highest = 0.0f;
        float sunk = 0.0f; // the deepest the ground under the car reached above its wheels at a frame's end
        for (int frame = 0; frame < 200 && Track().isMoving(); ++frame)
        {
            Track().SetSpeed(speed);
            Step(1, k_LongFrame);
            const glm::vec3 at = Car().transform().position();
            highest = std::max(highest, at.y);
            engine::RaycastHit ground;
            if (engine::Physics::Raycast(at + glm::vec3(0.0f, 4.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                         ground, 8.0f, engine::LayerMask::Bit(engine::LayerMask::k_Walkable)))
            {
                sunk =
                    std::max(sunk, ground.point.y - (at.y - CharacterInputController::k_StartingPosition.y));
            }
            if (Car().transform().position().z >
                platform->transform().position().z + 3.0f * Lanes::k_TileDepth)
            {
                break;
            }
        }
        EXPECT_TRUE(platform->triggered());
        EXPECT_EQ(Car().currentLife(), lives) << "the car ran into the platform";
        ASSERT_TRUE(Track().isMoving());
        EXPECT_GT(highest, 3.0f) << "the car drove along the platform's top";
        EXPECT_LT(sunk, 0.05f) << "the ramp slid under the car after it moved";
        Step(20, k_LongFrame); // down to the road again
    }
}

// The Start marker blocks the steering; a crash before the End marker must not carry the block over.
TEST_F(MainSceneRunTest, ACrashInsideALessonLeavesTheNextRunSteerable)
{
    LoadRun();
    Car().SetBlockInput(true);
    Car().SetCurrentLife(0);
    ASSERT_TRUE(RunAgainAfterTheCrash(*state));
    EXPECT_FALSE(Car().blockInput());
    ASSERT_NE(StepUntil([this] { return Track().isMoving(); }, 400), -1);
    input->PressKey(engine::KeyCode::RightArrow);
    Step(1, k_Frame);
    EXPECT_EQ(Car().GetCurrentLane(), 2);
}

TEST_F(MainSceneRunTest, WithTheMusicSwitchOffTheRunIsSilent)
{
    SaveManager::Create();
    record().isMusicOn = false;
    ASSERT_TRUE(SaveManager::instance()->Save());
    MusicPlayer* music = GameAudioBuilder::BuildMusicPlayer();
    LoadRun();
    Step(60, k_Frame);
    const engine::AudioSource* stem = music->stem.source.Get();
    ASSERT_NE(stem, nullptr);
    ASSERT_NE(music->GetStem(), nullptr);
    EXPECT_EQ(music->GetStem()->name(), "GameTheme");
    EXPECT_TRUE(stem->isPlaying());
    EXPECT_FLOAT_EQ(stem->volume(), 0.0f);
}

} // namespace
