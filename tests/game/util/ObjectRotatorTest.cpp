/*
 * Spins objects for a counted number of frames and compares the result with a rotation computed by
 * hand. The rotator adds up its chosen axes, turns about that direction by speed times game time,
 * and uses the centre of the drawn bounds as pivot, or the object's position if it draws nothing.
 * The optional random start comes from the global generator, so a test can predict it by seeding.
 */
#include "game/util/ObjectRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

using engine::GameObject;

namespace
{

constexpr float k_Tolerance = 1e-3f;

// A flat strip from x = 2 to x = 4 of its object: what it draws is centred 3 units to the object's right.
std::shared_ptr<engine::Mesh> OffsetStrip()
{
    std::vector<engine::Vertex> vertices(4);
    vertices[0].position = {2, 0, -1};
    vertices[1].position = {4, 0, -1};
    vertices[2].position = {4, 0, 1};
    vertices[3].position = {2, 0, 1};
    return std::make_shared<engine::Mesh>("strip", vertices, std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
}

void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const char* what)
{
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The product is the cosine of half the angle between the two, so a tolerance of 1e-3
    // allows about 5 degrees.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, k_Tolerance) << what;
}

class ObjectRotatorTest : public testing_support::EngineTest
{
protected:
    ObjectRotator* Rotator(bool x, bool y, bool z, float speed = 45.0f)
    {
        GameObject* object = GameObject::Create("coin");
        object->transform().SetPosition(glm::vec3(1, 2, 3));
        // The settings are assigned after the component is added, so the tests rely on its reading
        // them no earlier than the first frame.
        auto* rotator = object->AddComponent<ObjectRotator>();
        rotator->rotateAroundX = x;
        rotator->rotateAroundY = y;
        rotator->rotateAroundZ = z;
        rotator->rotationSpeed = speed;
        return rotator;
    }
};

TEST_F(ObjectRotatorTest, ANewRotatorTurnsAtFortyFiveDegreesPerSecondAboutNoAxis)
{
    // Stands alone without a game object, which is enough for reading default values; nothing that
    // needs a transform may be called on it.
    const ObjectRotator rotator;
    EXPECT_FLOAT_EQ(rotator.rotationSpeed, 45.0f);
    EXPECT_FALSE(rotator.randomizeStartingRotation);
    EXPECT_FALSE(rotator.rotateAroundX || rotator.rotateAroundY || rotator.rotateAroundZ);
}

// Combined axes make one turn about their normalised sum, not one turn per axis: x and y together
// at 90 degrees per second still give 90 degrees after a second, about the diagonal. axis() itself
// returns the sum before normalising, such as (1, 1, 0).
TEST_F(ObjectRotatorTest, TurnsAboutTheChosenAxesBySpeedTimesGameTime)
{
    struct Case
    {
        bool x, y, z;
        glm::vec3 axis;
    };
    const Case cases[] = {
        {true, false, false, {1, 0, 0}}, {false, true, false, {0, 1, 0}}, {false, false, true, {0, 0, 1}},
        {true, true, false, {1, 1, 0}},  {true, true, true, {1, 1, 1}},
    };
    for (const Case& test : cases)
    {
        ObjectRotator* rotator = Rotator(test.x, test.y, test.z, 90.0f);
        Step(60); // one second
        EXPECT_EQ(rotator->axis(), test.axis);
        const glm::quat expected = glm::angleAxis(glm::radians(90.0f), glm::normalize(test.axis));
        ExpectSameRotation(rotator->transform().rotation(), expected, "a quarter turn in one second");
        EXPECT_NEAR(glm::distance(rotator->transform().position(), glm::vec3(1, 2, 3)), 0.0f, k_Tolerance)
            << "an object that draws nothing turns about its own position";
        engine::DestroyImmediate(&rotator->gameObject());
    }
}

// A zero axis has no direction to normalise, so neither the high speed nor the random start may
// change the rotation or the position.
TEST_F(ObjectRotatorTest, AllAxesOffDoesNotTurn)
{
    ObjectRotator* rotator = Rotator(false, false, false, 500.0f);
    rotator->randomizeStartingRotation = true;
    Step(30);
    EXPECT_EQ(rotator->axis(), glm::vec3(0.0f));
    ExpectSameRotation(rotator->transform().rotation(), glm::quat(1, 0, 0, 0), "no axis, no turn");
    EXPECT_EQ(rotator->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(ObjectRotatorTest, StandsStillWhileGameTimeIsStopped)
{
    ObjectRotator* rotator = Rotator(false, true, false);
    engine::Time::SetTimeScale(0.0f);
    Step(30);
    ExpectSameRotation(rotator->transform().rotation(), glm::quat(1, 0, 0, 0), "paused");
}

// The object starts at the origin and its strip is centred at x = 3. Half a turn about that point
// carries the origin to x = 6, while the strip, now pointing the other way, is centred at 6 - 3 =
// 3 again.
TEST_F(ObjectRotatorTest, TurnsAboutTheCentreOfWhatItDraws)
{
    GameObject* object = GameObject::Create("sign");
    object->AddComponent<engine::MeshRenderer>(OffsetStrip(), nullptr);
    auto* rotator = object->AddComponent<ObjectRotator>();
    rotator->rotateAroundY = true;
    rotator->rotationSpeed = 180.0f;
    Step(60); // half a turn about the strip's centre at x = 3
    EXPECT_NEAR(glm::distance(object->transform().position(), glm::vec3(6, 0, 0)), 0.0f, k_Tolerance);
    const engine::Bounds bounds = object->GetComponent<engine::MeshRenderer>()->bounds();
    EXPECT_NEAR(glm::distance(bounds.center, glm::vec3(3, 0, 0)), 0.0f, k_Tolerance) << "the pivot stays put";
}

TEST_F(ObjectRotatorTest, RandomStartIsAWholeNumberOfDegreesFromTheGlobalGenerator)
{
    for (const uint32_t seed : {1u, 2u, 3u})
    {
        engine::Random::InitState(seed);
        const int degrees = engine::Random::Range(0, 360);
        // Seeding again replays the same draw for the rotator. Its angle must be the first number
        // taken after this line, so nothing else may draw before the step.
        engine::Random::InitState(seed);
        // With a speed of 0 the step adds no turn of its own to the random start.
        ObjectRotator* rotator = Rotator(false, false, true, 0.0f);
        rotator->randomizeStartingRotation = true;
        Step();
        const glm::quat expected =
            glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 0, 1));
        ExpectSameRotation(rotator->transform().rotation(), expected, "the drawn angle");
        engine::DestroyImmediate(&rotator->gameObject());
    }
}

} // namespace
