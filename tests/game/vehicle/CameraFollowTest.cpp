/*
 * Checks a camera that follows its target rigidly along z but closes only a fraction of the gap in
 * x and y at each step. The target is moved by hand and the camera's position read after stepping.
 */
#include "game/vehicle/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace
{

class CameraFollowTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        target = engine::GameObject::Create("Car");
        camera = engine::GameObject::Create("Camera")->AddComponent<CameraFollow>();
        camera->target = &target->transform();
        camera->offset = glm::vec3(7.0f, 2.0f, -5.0f);
    }

    glm::vec3 CameraAt() const { return camera->transform().position(); }

    engine::GameObject* target = nullptr;
    CameraFollow* camera = nullptr;
};

TEST_F(CameraFollowTest, KeepsItsDistanceAlongTheTrackAndEasesSidewaysAndUp)
{
    EXPECT_EQ(camera->smoothSpeed, 0.125f);
    target->transform().SetPosition(glm::vec3(8.0f, 0.0f, 40.0f));
    Step();
    // z is 40 - 5 at once. In y the gap is 0 + 2, of which one step covers 0.125 * 2 = 0.25.
    EXPECT_FLOAT_EQ(CameraAt().z, 35.0f);
    EXPECT_FLOAT_EQ(CameraAt().x, 1.0f) << "12.5 % of the gap; offset.x is not used";
    EXPECT_FLOAT_EQ(CameraAt().y, 0.25f);
    Step(200);
    // Each step leaves 87.5 % of the gap, so after 200 more nothing measurable remains.
    EXPECT_NEAR(CameraAt().x, 8.0f, 1e-3f);
    EXPECT_NEAR(CameraAt().y, 2.0f, 1e-3f);
}

TEST_F(CameraFollowTest, StandsStillWhileFollowingIsOff)
{
    camera->follow = false;
    target->transform().SetPosition(glm::vec3(3.0f, 1.0f, 10.0f));
    Step(5);
    EXPECT_EQ(CameraAt(), glm::vec3(0.0f));
    camera->follow = true;
    Step();
    EXPECT_FLOAT_EQ(CameraAt().z, 5.0f);
}

} // namespace
