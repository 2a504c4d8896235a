/*
 * Checks what the icon of a power-up shows: how full its timer is, the seconds left, and its
 * pictures. The tests link an icon to a collectable, step the engine and read the two images and
 * the text. Where time matters, the test ticks the collectable itself before each step, so that
 * the icon shows the time of the same frame.
 */
#include "game/vehicle/PowerupIcon.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicle/VehicleFixture.h"

using namespace vehicle_testing;

namespace
{

class PowerupIconTest : public VehicleFixture
{
protected:
    // Builds the icon with its children and keeps the images and the text in members for the tests
    // to read. The links are set after AddComponent, so they are in place only from the first Step
    // on. The collectable is held by address and must outlive the icon.
    PowerupIcon* MakeIcon(Collectable& consumable)
    {
        engine::GameObject* object = engine::GameObject::Create("Icon");
        picture = engine::GameObject::Create("Picture", &object->transform())->AddComponent<engine::Image>();
        timer = engine::GameObject::Create("Timer", &object->transform())->AddComponent<engine::Image>();
        auto* icon = object->AddComponent<PowerupIcon>();
        icon->linkedConsumable = &consumable;
        icon->icon = picture;
        icon->fill = timer;
        seconds = engine::GameObject::Create("Seconds", &object->transform())->AddComponent<engine::Text>();
        icon->remaining = seconds;
        return icon;
    }

    engine::Image* picture = nullptr;
    engine::Image* timer = nullptr;
    engine::Text* seconds = nullptr;
};

TEST_F(PowerupIconTest, TheFillEmptiesAsThePowerUpRunsOut)
{
    BeginRun();
    auto* magnet = MakeCollectable<TestMagnet>();
    magnet->duration = 2.0f;
    controller->UseCollectable(*magnet);
    MakeIcon(*magnet);
    // 60 frames are one second, half of the 2-second duration, so the fill should be near 0.5. The
    // second check compares it with the collectable's own clock, with a much smaller tolerance.
    for (int frame = 0; frame < 60; ++frame)
    {
        magnet->Tick(*controller); // as the run state does every frame
        Step();
    }
    EXPECT_NEAR(timer->fillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(timer->fillAmount(), 1.0f - magnet->timeActive() / 2.0f, 1e-6f);
}

TEST_F(PowerupIconTest, TheIconCountsTheWholeSecondsLeftRoundedUp)
{
    BeginRun();
    auto* magnet = MakeCollectable<TestMagnet>();
    magnet->duration = 3.0f;
    controller->UseCollectable(*magnet);
    MakeIcon(*magnet);
    std::string seen;
    // 170 frames are about 2.83 of the 3 seconds, so the power-up still runs and the 0.17 seconds
    // left must show as 1.
    for (int frame = 0; frame < 170; ++frame)
    {
        magnet->Tick(*controller);
        Step();
        // The text is added only when its last character changes, so each number appears once.
        // This works because a 3-second countdown has single digits only.
        if (seen.empty() || seen.back() != seconds->text().back())
        {
            seen += seconds->text();
        }
    }
    EXPECT_EQ(seen, "321") << "never 0 while the power-up runs";
}

TEST_F(PowerupIconTest, TheIconShowsThePowerUpsPictures)
{
    auto* magnet = MakeCollectable<TestMagnet>();
    magnet->icon = "skies/toy.png";
    MakeIcon(*magnet);
    Step();
    EXPECT_TRUE(static_cast<bool>(picture->sprite()));
    EXPECT_FALSE(static_cast<bool>(timer->sprite())) << "no fill picture named, none shown";
}

TEST_F(PowerupIconTest, AMissingPictureIsLoggedAndShowsNothing)
{
    auto* magnet = MakeCollectable<TestMagnet>();
    magnet->icon = "icons/none.png";
    MakeIcon(*magnet);
    // The capture starts after the icon is made, so the error has to be logged during the step.
    engine::LogCapture log;
    Step();
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(static_cast<bool>(picture->sprite()));
}

} // namespace
