/*
 * Drives a capsule-shaped car against ground, walls, ramps, kerbs and triggers, and checks where
 * it stops. Move shifts the car's Transform at once and returns which sides were hit, while Step
 * runs the engine's frame and with it the contact callbacks. Most tests go through Drive, which
 * pairs the two for each frame. Expected positions come from speed times frame time times frame
 * count, less the skin width wherever something blocks the way.
 */
#include "engine/physics/CharacterController.h"

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace engine;
using namespace physics_tests;

namespace
{

// Fixture whose helpers turn a velocity into per-frame moves and read the car's edges from its
// root position.
class CharacterControllerTest : public testing_support::EngineTest
{
protected:
    static constexpr float k_Frame = 0.05f;

    // Drives the car with `velocity` for `frames` frames of `delta` seconds, as the game's Update would.
    void Drive(const Car& car, const glm::vec3& velocity, int frames, float delta = k_Frame)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Move comes before Step, and its flags are overwritten each frame, so lastFlags tells
            // about the last frame alone.
            lastFlags = car.controller->Move(velocity * delta);
            Step(1, delta);
        }
    }

    // The root sits at the capsule's foot, so its height is the capsule's lowest point.
    float Bottom(const Car& car) const { return car.root->transform().position().y; }
    // Half a unit is the capsule's radius, so this is its foremost point as long as the car faces
    // along z.
    float Front(const Car& car) const { return car.root->transform().position().z + 0.5f; }

    CollisionFlags lastFlags = CollisionFlags::None;
};

TEST_F(CharacterControllerTest, MovesFreelyThroughEmptySpace)
{
    Car car = MakeCar(glm::vec3(0.0f, 5.0f, 0.0f));
    // No Step is needed for the result: the Transform has already moved when Move returns.
    const CollisionFlags flags = car.controller->Move(glm::vec3(1.0f, -2.0f, 3.0f));
    EXPECT_EQ(flags, CollisionFlags::None);
    EXPECT_FALSE(car.controller->isGrounded());
    const glm::vec3 position = car.root->transform().position();
    EXPECT_NEAR(position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(position.y, 3.0f, 1e-4f);
    EXPECT_NEAR(position.z, 3.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, LandsOnGroundAndStandsThere)
{
    MakeGround();
    Car car = MakeCar(glm::vec3(0.0f, 3.0f, 0.0f));
    // The move would end at y = -7, so the ground at y = 0 has to cut it short, leaving the skin
    // width as a gap.
    const CollisionFlags flags = car.controller->Move(glm::vec3(0.0f, -10.0f, 0.0f));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(car.controller->isGrounded());
    EXPECT_NEAR(Bottom(car), car.controller->skinWidth(), 0.01f);

    // Pressed down while driving along, it stays on the road.
    Drive(car, glm::vec3(0.0f, -2.0f, 10.0f), 20);
    EXPECT_TRUE(car.controller->isGrounded());
    EXPECT_NEAR(Bottom(car), car.controller->skinWidth(), 0.01f);
    // 20 frames of 0.05 s at 10 units per second make 10 units, so pressing down costs no forward
    // travel.
    EXPECT_NEAR(car.root->transform().position().z, 10.0f, 0.01f);

    // A jump leaves the ground.
    car.controller->Move(glm::vec3(0.0f, 1.0f, 0.5f));
    EXPECT_FALSE(car.controller->isGrounded());
    EXPECT_NEAR(Bottom(car), 1.0f + car.controller->skinWidth(), 0.01f);
}

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt)
{
    MakeGround();
    MakeBox("wall", glm::vec3(0.0f, 1.0f, 10.0f), glm::vec3(20.0f, 2.0f, 1.0f), LayerMask::k_Obstacle);
    Car car = MakeCar(glm::vec3(0.0f, 0.02f, 0.0f));

    // The wall's near face is at 10 - 0.5 = 9.5. Unblocked, 20 frames of one unit each would carry
    // the car to z = 20.
    Drive(car, glm::vec3(0.0f, -1.0f, 20.0f), 20);
    EXPECT_TRUE(HasFlag(lastFlags, CollisionFlags::Sides));
    EXPECT_NEAR(Front(car), 9.5f - car.controller->skinWidth(), 0.01f) << "stopped before the wall's face";

    // Pushing diagonally into the wall keeps the sideways part.
    const float x = car.root->transform().position().x;
    Drive(car, glm::vec3(5.0f, -1.0f, 20.0f), 4);
    // Four frames at 5 units per second give 4 * 0.05 * 5 = 1 unit sideways, none of it lost to
    // the wall.
    EXPECT_NEAR(car.root->transform().position().x, x + 1.0f, 0.01f);
    EXPECT_LT(Front(car), 9.5f);
}

TEST_F(CharacterControllerTest, ClimbsARampAtTheSameGroundSpeed)
{
    MakeGround();
    // 10 units long, 2 high: a slope of about 11 degrees, starting at z = 5.
    MakeRamp(5.0f, 10.0f, 2.0f);
    Car car = MakeCar(glm::vec3(0.0f, 0.02f, 0.0f));

    float highest = 0.0f;
    for (int frame = 0; frame < 28; ++frame)
    {
        Drive(car, glm::vec3(0.0f, -1.0f, 10.0f), 1);
        const float z = car.root->transform().position().z;
        // The half unit at either end of the ramp is left out, since there the round capsule also
        // touches the ground or the ramp's edge.
        if (z > 5.5f && z < 14.5f)
        {
            // The capsule's lowest point touches the slope a little ahead of the car's middle.
            const float slopeUnderCar = (z - 5.0f) * 0.2f;
            EXPECT_NEAR(Bottom(car), slopeUnderCar, 0.15f) << "at z " << z;
            EXPECT_TRUE(car.controller->isGrounded()) << "at z " << z;
        }
        highest = std::max(highest, Bottom(car));
    }
    // 28 frames of half a unit each are 14 units along z, the same as on flat ground. At z = 14
    // the slope is (14 - 5) * 0.2 = 1.8 high, hence the 1.7 below.
    EXPECT_NEAR(car.root->transform().position().z, 14.0f, 0.05f) << "the slope does not slow it";
    EXPECT_GT(highest, 1.7f);
}

TEST_F(CharacterControllerTest, ASlopeSteeperThanTheLimitIsAWall)
{
    MakeGround();
    MakeRamp(5.0f, 1.0f, 2.0f); // about 63 degrees
    Car car = MakeCar(glm::vec3(0.0f, 0.02f, 0.0f));
    // Unblocked, the car would reach z = 10, well past the ramp's end at z = 6.
    Drive(car, glm::vec3(0.0f, -1.0f, 10.0f), 20);
    EXPECT_LT(Bottom(car), 0.35f) << "no higher than a step";
    EXPECT_LT(car.root->transform().position().z, 6.0f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffsetOnly)
{
    struct StepCase
    {
        float height;
        bool climbed;
    };
    // The two heights lie on either side of the step offset, so one kerb is climbed and the other
    // acts as a wall.
    for (const StepCase stepCase : {StepCase{0.2f, true}, StepCase{0.5f, false}})
    {
        SCOPED_TRACE(stepCase.height);
        // Each case needs an empty world, or the kerb and car of the case before would still be
        // there.
        Engine::Reset();
        MakeGround();
        // The kerb spans z = 10 to 20 with its top at the case's height. The drive is 30 * 0.5 =
        // 15 units long, so a car that climbs ends on top of it, and one that does not stays short
        // of z = 10.
        MakeBox("kerb", glm::vec3(0.0f, stepCase.height * 0.5f, 15.0f),
                glm::vec3(10.0f, stepCase.height, 10.0f), LayerMask::k_Walkable);
        Car car = MakeCar(glm::vec3(0.0f, 0.02f, 0.0f));
        Drive(car, glm::vec3(0.0f, -1.0f, 10.0f), 30);
        const float z = car.root->transform().position().z;
        if (stepCase.climbed)
        {
            EXPECT_GT(z, 12.0f);
            EXPECT_NEAR(Bottom(car), stepCase.height, 0.05f);
        }
        else
        {
            EXPECT_LT(z, 10.0f);
            EXPECT_LT(Bottom(car), 0.1f);
        }
    }
}

TEST_F(CharacterControllerTest, ATopSpeedFrameDoesNotTunnelThroughAThinObstacle)
{
    MakeGround();
    // Half a unit deep, standing where one 50 ms frame at 60 units per second would jump over it.
    MakeBox("obstacle", glm::vec3(0.0f, 1.0f, 7.25f), glm::vec3(3.0f, 2.0f, 0.5f), LayerMask::k_Obstacle);
    Car car = MakeCar(glm::vec3(0.0f, 0.02f, 0.0f));
    std::vector<std::string> calls;
    car.body->AddComponent<ContactRecorder>(&calls);

    // The obstacle spans z = 7 to 7.5, and a frame covers 3 units. The front would go 0.5, 3.5,
    // 6.5, 9.5, so no frame's end position touches the obstacle, and only a sweep along the path
    // can find it.
    Drive(car, glm::vec3(0.0f, 0.0f, 60.0f), 10);
    EXPECT_NEAR(Front(car), 7.0f - car.controller->skinWidth(), 0.01f);
    EXPECT_TRUE(HasFlag(lastFlags, CollisionFlags::Sides));
    // The car keeps pushing for the remaining frames, yet the pair is entered only once.
    EXPECT_EQ(calls, (std::vector<std::string>{"Enter obstacle"})) << "the hit box reaches the obstacle";
}

TEST_F(CharacterControllerTest, TriggersDoNotStopIt)
{
    MakeGround();
    // The last argument makes the coin a trigger. It stands right in the path, at the height of
    // the capsule's middle.
    MakeBox("coin", glm::vec3(0.0f, 0.6f, 5.0f), glm::vec3(1.0f), LayerMask::k_Collectable, true);
    Car car = MakeCar(glm::vec3(0.0f, 0.02f, 0.0f));
    Drive(car, glm::vec3(0.0f, 0.0f, 20.0f), 10);
    EXPECT_NEAR(car.root->transform().position().z, 10.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, IgnoredLayerPairsDoNotBlock)
{
    MakeGround();
    MakeBox("obstacle", glm::vec3(0.0f, 1.0f, 5.0f), glm::vec3(3.0f, 2.0f, 0.5f), LayerMask::k_Obstacle);
    Car car = MakeCar(glm::vec3(0.0f, 0.02f, 0.0f));
    Physics::IgnoreLayerCollision(LayerMask::k_Default, LayerMask::k_Obstacle);
    // The pair is read in the opposite order from how it was set, as the setting belongs to both
    // layers alike.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::k_Obstacle, LayerMask::k_Default));
    Drive(car, glm::vec3(0.0f, 0.0f, 20.0f), 10);
    EXPECT_NEAR(car.root->transform().position().z, 10.0f, 1e-3f);

    // The car is now beyond the obstacle, which ends at z = 5.25. Unblocked, the drive back would
    // return it to z = 0.
    Physics::IgnoreLayerCollision(LayerMask::k_Default, LayerMask::k_Obstacle, false);
    Drive(car, glm::vec3(0.0f, 0.0f, -20.0f), 10);
    EXPECT_GT(car.root->transform().position().z, 5.0f) << "blocked again on the way back";
}

TEST_F(CharacterControllerTest, OwnCollidersDoNotBlockIt)
{
    Car car = MakeCar(glm::vec3(0.0f, 0.0f, 0.0f));
    // Made solid, the hit box can no longer be passed over for being a trigger, so only its
    // belonging to the car keeps it from blocking.
    car.hitBox->SetIsTrigger(false);
    const CollisionFlags flags = car.controller->Move(glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(flags, CollisionFlags::None);
    EXPECT_NEAR(car.root->transform().position().z, 2.0f, 1e-4f);
}

// The sweeps for contacts along the way leave its colliders where the move ended for every later query.
TEST_F(CharacterControllerTest, ItsCollidersAreFoundWhereItsMoveEnded)
{
    Car car = MakeCar(glm::vec3(0.0f, 5.0f, 0.0f));
    car.controller->Move(glm::vec3(0.0f, 0.0f, 6.0f));
    // Lists the names of the colliders around a point at the height of the capsule's middle, 5 +
    // 0.6. They are sorted, so the check does not depend on the order in which the query finds
    // them.
    const auto namesAt = [](float z)
    {
        std::array<Collider*, 4> found{};
        const int count = Physics::OverlapBox(glm::vec3(0.0f, 5.6f, z), glm::vec3(0.1f),
                                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f), found);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
        {
            names.push_back(NameOf(found[static_cast<size_t>(i)]));
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(namesAt(6.0f), (std::vector<std::string>{"body", "car"}));
    // Nothing may be left behind at the place the move started from.
    EXPECT_TRUE(namesAt(0.0f).empty());
}

TEST_F(CharacterControllerTest, IsPushedOutOfWhatItWasPlacedInto)
{
    MakeGround();
    // The foot starts 0.3 below the ground's surface, so the move has to lift the car out before
    // it can stand.
    Car car = MakeCar(glm::vec3(0.0f, -0.3f, 0.0f));
    car.controller->Move(glm::vec3(0.0f, -0.1f, 0.0f));
    EXPECT_NEAR(Bottom(car), car.controller->skinWidth(), 0.02f);
    EXPECT_TRUE(car.controller->isGrounded());
}

TEST_F(CharacterControllerTest, BoundsAndVelocity)
{
    Car car = MakeCar(glm::vec3(1.0f, 2.0f, 3.0f));
    car.controller->Move(glm::vec3(0.0f, 0.0f, 0.5f));
    EXPECT_NEAR(car.controller->velocity().z, 0.0f, 1e-6f) << "no frame has run, so no time has passed";
    // Runs one frame so that there is a frame time to divide by. The next move of 0.5 units over
    // 0.05 s then gives 10 units per second.
    Step(1, k_Frame);
    Drive(car, glm::vec3(0.0f, 0.0f, 10.0f), 1);
    EXPECT_NEAR(car.controller->velocity().z, 10.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, MoveWhileInactiveIsAnError)
{
    Car car = MakeCar(glm::vec3(0.0f));
    car.controller->SetEnabled(false);
    // The capture starts just before Move, so the error it finds comes from that call. The message
    // has to name the object.
    LogCapture log;
    EXPECT_EQ(car.controller->Move(glm::vec3(0.0f, 0.0f, 1.0f)), CollisionFlags::None);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'car'"));
    // Compared exactly, because a refused move must not touch the position at all.
    EXPECT_EQ(car.root->transform().position().z, 0.0f);
}

} // namespace
