/*
 * Exercises the button that gives the car a timed boost together with an invincibility power-up,
 * and then recharges. Boost() sets the cooldown, each frame lowers it and raises the fill image,
 * and a press before it has run out does nothing. The tests read the effects from the car
 * controller, the played sounds and the fill amount.
 */
#include "game/vehicle/BoosterButton.h"

#include "engine/ui/Image.h"
#include "game/track/catalogue/ConsumableDatabase.h"
#include "game/vehicle/VehicleFixture.h"

using namespace vehicle_testing;

namespace
{

class BoosterButtonTest : public VehicleFixture
{
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        m_Shield = engine::GameObject::CreateTemplate("Invincibility");
        m_Database.consumbales.emplace_back(m_Shield->AddComponent<TestInvincibility>());
        m_Database.Load();

        engine::GameObject* hud = engine::GameObject::Create("Booster");
        // The object stays inactive until the button has its images, so that enabling it finds
        // both fields set. The images start disabled, which leaves it to the button to show them.
        hud->SetActive(false);
        background =
            engine::GameObject::Create("Background", &hud->transform())->AddComponent<engine::Image>();
        fill = engine::GameObject::Create("Fill", &hud->transform())->AddComponent<engine::Image>();
        background->SetEnabled(false);
        fill->SetEnabled(false);
        button = hud->AddComponent<BoosterButton>();
        button->background = background;
        button->fill = fill;
        hud->SetActive(true);
        BeginRun();
    }

    BoosterButton* button = nullptr;
    engine::Image* background = nullptr;
    engine::Image* fill = nullptr;

private:
    // Declared before the database, so it is destroyed after it: the database refers to a
    // component on this template.
    std::unique_ptr<engine::GameObject> m_Shield;
    ConsumableDatabase m_Database;
};

TEST_F(BoosterButtonTest, EnablingTheButtonShowsItsImages)
{
    EXPECT_TRUE(background->enabled());
    EXPECT_TRUE(fill->enabled());
    button->SetActive(false);
    EXPECT_FALSE(background->enabled());
    EXPECT_FALSE(fill->enabled());
}

TEST_F(BoosterButtonTest, ABoostSpeedsTheCarUpAndBringsTheInvincibilityPowerUp)
{
    button->Boost();
    EXPECT_EQ(controller->speedBoost, button->boostPower);
    ASSERT_EQ(Played("Boost").size(), 1u);
    EXPECT_FLOAT_EQ(Played("Boost")[0].volume, 1.0f);
    ASSERT_EQ(controller->consumables().size(), 1u);
    const Collectable* granted = controller->consumables()[0].Get();
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(granted->GetConsumableType(), CollectableType::INVINCIBILITY);
    EXPECT_EQ(granted->transform().parent(), &controller->transform());
}

TEST_F(BoosterButtonTest, PressedTwiceWithinTheCooldownItBoostsOnce)
{
    button->Boost();
    // The cooldown is 30 s, or 1800 frames. The second press comes at frame 1740 and is ignored;
    // 70 frames later, at 1810, the third one counts.
    Step(60 * 29);
    button->Boost();
    EXPECT_EQ(Played("Boost").size(), 1u);
    Step(70);
    button->Boost();
    EXPECT_EQ(Played("Boost").size(), 2u);
}

TEST_F(BoosterButtonTest, TheFillClimbsFromEmptyToFullOverTheCooldown)
{
    button->Boost();
    EXPECT_EQ(button->cooldown, BoosterButton::BOOST_COOLDOWN);
    Step();
    EXPECT_NEAR(fill->fillAmount(), 1.0f / 60.0f / 30.0f, 1e-5f);
    Step(60 * 15 - 1);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-3f);
    // Brings the total to 1802 frames, two more than the cooldown lasts, so that rounding in the
    // summed frame times cannot leave it slightly short of full.
    Step(60 * 15 + 2);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_LE(button->cooldown, 0.0f);
}

TEST_F(BoosterButtonTest, ResetStateMakesItReadyAndFull)
{
    button->Boost();
    Step(60);
    button->ResetState();
    EXPECT_EQ(button->cooldown, 0.0f);
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    button->Boost();
    EXPECT_EQ(Played("Boost").size(), 2u);
}

} // namespace
