/*
 * Checks what colliders report about themselves without stepping the world: their world bounds,
 * their sizes and the settings that copies take over. Bounds are built from the collider's own
 * size and centre together with the Transform chain above it, and each shape treats scale and
 * rotation differently. The last test ends with a Move to show that a copy works in the world and
 * does not just hold the right values.
 */
#include "engine/physics/Collider.h"

#include "PhysicsTestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace physics_tests;

namespace
{

class ColliderTest : public testing_support::EngineTest
{
};

// Compares each axis on its own within 1e-4. A failure is reported at a line in here, so callers
// that check several things in a row add a SCOPED_TRACE to tell them apart.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ColliderTest, BoundsAreInWorldSpace)
{
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    parent->transform().SetLocalScale(glm::vec3(2.0f));
    GameObject* object = GameObject::Create("object", &parent->transform());
    object->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));

    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(glm::vec3(1.0f, 2.0f, 3.0f));
    box->SetCenter(glm::vec3(0.0f, 0.5f, 0.0f));
    // The parent's scale of 2 applies to the child's offset and to the box's centre alike: 1 * 2 +
    // 0.5 * 2 = 3 in y.
    ExpectVec(box->bounds().center, glm::vec3(10.0f, 3.0f, 0.0f));
    ExpectVec(box->bounds().size(), glm::vec3(2.0f, 4.0f, 6.0f));

    // A quarter turn about y swaps the extents along x and z, so 2 by 6 becomes 6 by 2.
    object->transform().SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    {
        SCOPED_TRACE("turned a quarter");
        ExpectVec(box->bounds().size(), glm::vec3(6.0f, 4.0f, 2.0f));
    }

    auto* sphere = GameObject::Create("ball")->AddComponent<SphereCollider>();
    sphere->transform().SetLocalScale(glm::vec3(1.0f, 3.0f, 1.0f));
    sphere->SetRadius(0.5f);
    {
        SCOPED_TRACE("the largest scale axis");
        // A sphere cannot be stretched, so the largest axis scales it as a whole: 0.5 * 3 = 1.5 on
        // every axis.
        ExpectVec(sphere->bounds().extents, glm::vec3(1.5f));
    }

    Car car = MakeCar(glm::vec3(0.0f, 1.0f, 5.0f));
    // The capsule's middle is 0.6 above the root, which is at y = 1, hence 1.6.
    ExpectVec(car.controller->bounds().center, glm::vec3(0.0f, 1.6f, 5.0f));
    ExpectVec(car.controller->bounds().extents, glm::vec3(0.5f, 0.6f, 0.5f));
    // Had the capsule rolled with the car, the extents 0.5 and 0.6 would have changed places.
    car.root->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));
    {
        SCOPED_TRACE("a capsule stays upright");
        ExpectVec(car.controller->bounds().extents, glm::vec3(0.5f, 0.6f, 0.5f));
    }
}

TEST_F(ColliderTest, NegativeSizesCountAsTheirMagnitude)
{
    auto* box = GameObject::Create("box")->AddComponent<BoxCollider>();
    box->SetSize(glm::vec3(-2.0f, 1.0f, -1.0f));
    // The getter already returns the magnitudes, so code that reads the size never meets a
    // negative one.
    ExpectVec(box->size(), glm::vec3(2.0f, 1.0f, 1.0f));
    auto* ramp = GameObject::Create("ramp")->AddComponent<RampCollider>();
    ramp->SetSize(glm::vec3(1.0f, -2.0f, 3.0f));
    ExpectVec(ramp->size(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(ColliderTest, CopiesKeepTheirSettingsAndTakePartOnTheirOwn)
{
    // The values set here differ from one another, so a setting copied into the wrong field would
    // show up.
    auto prototype = GameObject::CreateTemplate("car");
    auto* controller = prototype->AddComponent<CharacterController>();
    controller->SetRadius(0.4f);
    controller->SetHeight(1.0f);
    controller->SetSlopeLimit(30.0f);
    controller->SetStepOffset(0.1f);
    auto* box = prototype->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(glm::vec3(1.0f, 0.5f, 2.0f));

    GameObject* copy = Instantiate(*prototype);
    const auto* copiedController = copy->GetComponent<CharacterController>();
    const auto* copiedBox = copy->GetComponent<BoxCollider>();
    ASSERT_NE(copiedController, nullptr);
    ASSERT_NE(copiedBox, nullptr);
    EXPECT_FLOAT_EQ(copiedController->radius(), 0.4f);
    EXPECT_FLOAT_EQ(copiedController->height(), 1.0f);
    EXPECT_FLOAT_EQ(copiedController->slopeLimit(), 30.0f);
    EXPECT_FLOAT_EQ(copiedController->stepOffset(), 0.1f);
    EXPECT_TRUE(copiedBox->isTrigger());
    ExpectVec(copiedBox->size(), glm::vec3(1.0f, 0.5f, 2.0f));
    // Nothing stands in the way, and the copy's own box does not block it, so the whole unit is
    // covered.
    EXPECT_EQ(copy->GetComponent<CharacterController>()->Move(glm::vec3(0.0f, 0.0f, 1.0f)),
              CollisionFlags::None);
    EXPECT_NEAR(copy->transform().position().z, 1.0f, 1e-4f);
}

} // namespace
