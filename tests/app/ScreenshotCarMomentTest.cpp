// The jump and slide moments in the shipped scene: they come when the car's pose says so at a glance.
#include "app/ScreenshotMoment.h"

#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/autoplay/MainSceneFixture.h"
#include "game/garage/Vehicle.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterInputController.h"

#include <glm/gtc/quaternion.hpp>

namespace
{
using Kind = ScreenshotMoment::Kind;

class ScreenshotCarMomentTest : public MainSceneFixture
{
protected:
    // Brings the car to steady driving before a test begins. The scripted input is installed
    // before the scene loads, and the wait for movement gives up after 400 frames.
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        input = &engine::ScriptedInputBackend::Install();
        GameState* state = LoadMain();
        ASSERT_NE(state, nullptr);
        track = state->trackManager.Get();
        for (int frame = 0; frame < 400 && !track->isMoving(); ++frame)
        {
            Step(1, k_Frame);
        }
        ASSERT_TRUE(track->isMoving());
        Step(60, k_Frame); // past the run's start
    }

    CharacterInputController& Car() const { return *track->characterController; }
    // The part of the vehicle that carries the pose. Its local rotation and scale are read, so the
    // car's place and heading on the track don't enter the checks.
    engine::Transform& CarBody() const { return *Car().character->vehicle->transform().Find("Body"); }

    // Frames until the moment comes after `key`, at most two seconds; -1 when it never does.
    int Await(Kind kind, engine::KeyCode key)
    {
        ScreenshotMoment moment(kind);
        // Ten frames of plain driving must not count as the moment; otherwise a later success
        // would prove nothing about the key.
        for (int frame = 0; frame < 10; ++frame)
        {
            Step(1, k_Frame);
            EXPECT_FALSE(moment.Watch()) << "not before the move";
        }
        input->PressKey(key);
        // Counts from 1, so a found moment can't be mistaken for the -1 of failure.
        for (int frame = 1; frame <= 120; ++frame)
        {
            Step(1, k_Frame);
            if (moment.Watch())
            {
                // The picture is taken one frame after Watch reports the moment, so the caller's
                // checks must look at the pose of that later frame.
                Step(1, k_Frame); // the captured frame
                return frame;
            }
        }
        return -1;
    }

    engine::ScriptedInputBackend* input = nullptr;
    TrackManager* track = nullptr;
};

TEST_F(ScreenshotCarMomentTest, TheJumpMomentShowsTheCarHighWithItsNoseUp)
{
    ASSERT_NE(Await(Kind::Jump, engine::KeyCode::UpArrow), -1);
    // The height is measured from the car's starting position, not from zero.
    EXPECT_GE(Car().transform().position().y - CharacterInputController::k_StartingPosition.y,
              ScreenshotMoment::k_JumpHeight);
    EXPECT_TRUE(
        Car().character->vehicle->GetComponent<engine::Animator>()->GetCurrentStateInfo().IsName("Jump"));
    // Turns the forward axis by the body's rotation. The y of the result is the sine of the upward
    // tilt, so 0.25 asks for about 14.5 degrees.
    const glm::vec3 nose = CarBody().localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(nose.y, 0.25f) << "the nose points up";
    EXPECT_GT(CarBody().localScale().y, 1.05f) << "stretched upwards";
}

TEST_F(ScreenshotCarMomentTest, TheSlideMomentShowsTheCarLowFlatAndTurnedSideways)
{
    ASSERT_NE(Await(Kind::Slide, engine::KeyCode::DownArrow), -1);
    EXPECT_TRUE(Car().isSliding());
    EXPECT_LT(CarBody().localScale().y, 0.7f) << "squashed flat";
    const glm::vec3 nose = CarBody().localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // The sine of the turn to the side, about 23.6 degrees at 0.4. The absolute value accepts a
    // drift to either side.
    EXPECT_GT(std::abs(nose.x), 0.4f) << "drifting sideways";
}

} // namespace
