/*
 * Checks which camera counts as the main one, which layers a camera draws, and where world points
 * land in its view. Each test builds its objects from scratch and compares against positions that
 * can be worked out by hand. The last test checks the direction of a light in the same way.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "support/EngineTest.h"

using namespace engine;

class CameraTest : public testing_support::EngineTest
{
};

TEST_F(CameraTest, MainPrefersTheTaggedCameraThatTakesPart)
{
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = GameObject::Create("first")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);

    GameObject* taggedObject = GameObject::Create("tagged");
    taggedObject->SetTag("MainCamera");
    Camera* tagged = taggedObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);

    // The tag counts only while the camera takes part: disabling the component or deactivating its
    // object hands the role back to the untagged one.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->SetEnabled(true);
    taggedObject->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, CullingMaskSelectsLayers)
{
    Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
    EXPECT_TRUE(camera->RendersLayer(0));
    EXPECT_TRUE(camera->RendersLayer(31));
    camera->SetCullingMask(1u << 5);
    EXPECT_TRUE(camera->RendersLayer(5));
    EXPECT_FALSE(camera->RendersLayer(0));
    // Layers run from 0 to 31, one mask bit each. Numbers outside that range must answer false, as
    // shifting a 32-bit value by them is undefined in C++.
    EXPECT_FALSE(camera->RendersLayer(32));
    EXPECT_FALSE(camera->RendersLayer(-1));
}

TEST_F(CameraTest, ViewportPointsFollowWhereTheCameraLooks)
{
    Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->transform().SetPosition(glm::vec3(0, 2, -5));

    const glm::vec3 ahead = camera->WorldToViewportPoint(glm::vec3(0, 2, 5));
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    // The third value is the distance along the view, not a 0 to 1 depth: from z -5 to z 5 is 10.
    // A point behind the camera gives a negative one.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);

    const glm::vec3 upRight = camera->WorldToViewportPoint(glm::vec3(1, 3, 5));
    EXPECT_GT(upRight.x, 0.5f);
    EXPECT_GT(upRight.y, 0.5f);
    EXPECT_LT(camera->WorldToViewportPoint(glm::vec3(0, 2, -10)).z, 0.0f);

    // Turned to look along +x, a point on +x is straight ahead.
    camera->transform().SetEulerAngles(glm::vec3(0, 90, 0));
    const glm::vec3 side = camera->WorldToViewportPoint(glm::vec3(10, 2, -5));
    EXPECT_NEAR(side.x, 0.5f, 1e-4f);
    EXPECT_NEAR(side.z, 10.0f, 1e-4f);
}

TEST_F(CameraTest, ScaledParentsDoNotStretchTheView)
{
    GameObject* holder = GameObject::Create("holder");
    holder->transform().SetLocalScale(glm::vec3(3.0f));
    Camera* camera = GameObject::Create("camera", &holder->transform())->AddComponent<Camera>();
    const glm::vec3 point = camera->WorldToViewportPoint(glm::vec3(0, 0, 7));
    // If the parent's scale entered the view, the depth would come out as 7 / 3, about 2.33.
    EXPECT_NEAR(point.z, 7.0f, 1e-4f);
}

TEST_F(CameraTest, LightShinesAlongItsForward)
{
    Light* light = GameObject::Create("sun")->AddComponent<Light>();
    light->transform().SetEulerAngles(glm::vec3(90, 0, 0));
    const glm::vec3 direction = light->direction();
    // Unrotated, forward is +z; 90 degrees about x tips it straight down.
    EXPECT_NEAR(direction.y, -1.0f, 1e-5f);
}
