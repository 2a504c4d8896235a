// The hub's scenery in the shipped main scene: the chosen car with its skin and the chosen driver with its
// accessory, next to the second driver, framed by the hub's camera between the title and the controls.
#include "HubSceneryFixture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/garage/Vehicle.h"
#include "game/vehicle/Character.h"

#include <gtest/gtest.h>

namespace
{

// Every renderer of the model shows within the camera's picture, in its band of the screen.
void ExpectFramed(const engine::Camera& camera, const engine::GameObject& model, float bottom, float top)
{
    const auto renderers = model.GetComponentsInChildren<engine::MeshRenderer>(false);
    ASSERT_FALSE(renderers.empty()) << model.name();
    for (const engine::MeshRenderer* renderer : renderers)
    {
        const glm::vec3 at = camera.WorldToViewportPoint(renderer->transform().position());
        EXPECT_GT(at.z, 0.0f) << renderer->gameObject().name();
        EXPECT_GT(at.x, 0.0f) << renderer->gameObject().name();
        EXPECT_LT(at.x, 1.0f) << renderer->gameObject().name();
        EXPECT_GT(at.y, bottom) << renderer->gameObject().name();
        EXPECT_LT(at.y, top) << renderer->gameObject().name();
    }
}

// The hub's controls reach up to 690 of 1920 units from the bottom; its title comes down to 640 from the top.
constexpr float k_ControlsTop = 690.0f / 1920.0f;
constexpr float k_TitleBottom = 1.0f - 640.0f / 1920.0f;

TEST_F(HubSceneryFixture, TheHubShowsTheChosenDriverInTheChosenCarNextToTheSecondDriverUnderItsCamera)
{
    EXPECT_TRUE(hub->compositionCamera->activeInHierarchy());
    EXPECT_FALSE(hub->gameCamera->activeInHierarchy());
    EXPECT_EQ(engine::Camera::main(), &camera());
    const Character* driver = composition->currentKart.Get();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->characterName, "Lumo");
    ASSERT_NE(driver->vehicle.Get(), nullptr);
    EXPECT_EQ(driver->vehicle->GetId(), "kart");
    EXPECT_TRUE(driver->gameObject().activeInHierarchy());
    ASSERT_NE(composition->tiko.Get(), nullptr);
    EXPECT_EQ(composition->tiko->characterName, "Tiko");
    ExpectFramed(camera(), driver->gameObject(), k_ControlsTop, k_TitleBottom);
    ExpectFramed(camera(), composition->tiko->gameObject(), k_ControlsTop, k_TitleBottom);
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fogMode(), engine::FogMode::Linear);
    // Every reward has the driver model the hub shows.
    EXPECT_EQ(composition->goldSkinReward->character.Get(), driver);
    EXPECT_EQ(composition->iceSkinReward->character.Get(), driver);
}

TEST_F(HubSceneryFixture, ARefreshShowsTheRecordsNewChoicesAndReplacesTheDriverModel)
{
    const engine::Ref<Character> before = composition->currentKart;
    ASSERT_NE(before.Get(), nullptr);
    record().usedAccessory = 1; // the cap
    record().usedVehicle = 2;   // the bubble car
    hub->Refresh();
    Step(2, k_Frame);
    // The previous model is gone at once.
    EXPECT_EQ(before.Get(), nullptr);
    const Character* driver = composition->currentKart.Get();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Character>().size(), 2u);
    EXPECT_TRUE(driver->accessories[1]->gameObject().activeSelf());
    EXPECT_FALSE(driver->accessories[0]->gameObject().activeSelf());
    EXPECT_EQ(driver->vehicle->GetId(), "bubble");
}

TEST_F(HubSceneryFixture, TheTestRoomsHiddenCharactersFlagHidesBothDrivers)
{
    SaveManager::instance()->playerCheats.hiddenCharacters = true;
    hub->Refresh();
    EXPECT_FALSE(composition->kartPosition->activeInHierarchy());
    EXPECT_FALSE(composition->tikoPosition->activeInHierarchy());
    SaveManager::instance()->playerCheats.hiddenCharacters = false;
    hub->Refresh();
    EXPECT_TRUE(composition->kartPosition->activeInHierarchy());
}

TEST_F(HubSceneryFixture, StartingARunSwitchesToTheRunsCameraAndHidesTheScenery)
{
    record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    hub->OpenGame();
    Run(1.0f);
    EXPECT_FALSE(composition->gameObject().activeInHierarchy());
    EXPECT_FALSE(hub->compositionCamera->activeInHierarchy());
    EXPECT_TRUE(hub->gameCamera->activeInHierarchy());
}

} // namespace
