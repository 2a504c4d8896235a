// The results screen's two drivers in the shipped main scene: both cheer the same victory variant in front
// of the run's camera, the driver in use with its accessory and without its car, and both go with the screen.
#include "game/autoplay/MainSceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/Vehicle.h"

#include <gtest/gtest.h>

namespace
{
class CelebratingDriversTest : public MainSceneFixture
{
protected:
    // A run with the accessory worn that crashes and gives up at the offer: the results screen is on top.
    GameOverState* EndARun(int accessory)
    {
        GameState* run = LoadMain();
        if (run == nullptr)
        {
            return nullptr;
        }
        record().usedAccessory = accessory;
        return EndTheRun(*run);
    }

    static void ExpectCheering(const Character& driver, float variant)
    {
        const engine::Animator* animator = driver.animator.Get();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->GetBool(CelebratingDrivers::k_Victory));
        EXPECT_EQ(animator->GetFloat(CelebratingDrivers::k_VictoryRandom), variant);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        for (const auto* renderer : driver.gameObject().GetComponentsInChildren<engine::MeshRenderer>(false))
        {
            const glm::vec3 at = camera->WorldToViewportPoint(renderer->transform().position());
            EXPECT_GT(at.z, 0.0f);
            EXPECT_GT(at.x, 0.0f);
            EXPECT_LT(at.x, 1.0f);
            EXPECT_GT(at.y, 0.0f);
            EXPECT_LT(at.y, 1.0f);
        }
    }
};

TEST_F(CelebratingDriversTest, BothDriversCheerTheSameVariantOnTheResultsAndGoWithTheScreen)
{
    GameOverState* results = EndARun(1); // the cap
    ASSERT_NE(results, nullptr);
    Step(5, k_Frame);
    const Character* lumo = results->celebration().lumo();
    const Character* tiko = results->celebration().tiko();
    ASSERT_NE(lumo, nullptr);
    ASSERT_NE(tiko, nullptr);
    EXPECT_EQ(lumo->characterName, "Lumo");
    EXPECT_EQ(tiko->characterName, "Tiko");
    EXPECT_TRUE(lumo->accessories[1]->gameObject().activeSelf());
    EXPECT_TRUE(lumo->vehicle.Get() == nullptr || !lumo->vehicle->gameObject().activeSelf());
    const float variant = lumo->animator->GetFloat(CelebratingDrivers::k_VictoryRandom);
    EXPECT_GE(variant, 0.0f);
    EXPECT_LT(variant, static_cast<float>(CelebratingDrivers::maxVictoryAnimation));
    ExpectCheering(*lumo, variant);
    ExpectCheering(*tiko, variant);

    const engine::Ref<Character> shown = results->celebration().lumo();
    results->GoToLoadout();
    for (int frame = 0; frame < 120 && GameManager::instance()->topState() == results; ++frame)
    {
        Step(1, k_Frame);
    }
    Step(2, k_Frame);
    EXPECT_EQ(shown.Get(), nullptr);
    EXPECT_EQ(results->celebration().tiko(), nullptr);
}

} // namespace
