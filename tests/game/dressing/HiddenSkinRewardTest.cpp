// The hidden skin rewards on the shipped hub's scenery: each gesture earns its special skin once (added,
// worn, saved, unlock popup), a gesture a little short of its rule earns nothing, and no gesture earns
// anything while another screen is open over the hub.
#include "HubSceneryFixture.h"

#include "game/vehicle/Character.h"

#include <gtest/gtest.h>

namespace
{
using FerroSDK::Swipe;

// The pause test cuts this code after its second step, so a change of its length or order has to
// be checked against that test too.
const std::vector<Swipe> k_IceCode{Swipe::Left, Swipe::Right, Swipe::Left, Swipe::Right, Swipe::Up};
const std::vector<Swipe> k_RedCode{Swipe::Down, Swipe::Down, Swipe::Up, Swipe::Up, Swipe::Right};

enum class Gesture
{
    FiveTaps,
    Hold,
    SantaHold,
    IceSwipes,
    RedSwipes,
};

struct GestureCase
{
    const char* name;
    Gesture gesture;
    // Driver and skin name, the form in which the record keeps what is owned.
    const char* skin; // the record's key
    int accessory;    // its number on the driver Lumo
};

class HiddenSkinRewardTest : public HubSceneryFixture, public testing::WithParamInterface<GestureCase>
{
protected:
    // Plays the gesture on the place in the scene that listens for it. The holds last 3.2 seconds,
    // a little over what is needed: 2.9 seconds earn nothing in a test below.
    void Perform(Gesture gesture)
    {
        switch (gesture)
        {
        case Gesture::FiveTaps:
            return QuickTaps(ScreenPointOf("KartTapTarget"), 5);
        case Gesture::Hold:
            return Hold(ScreenPointOf("TikoHoldTarget"), 3.2f);
        case Gesture::SantaHold:
            return Hold(ScreenPointOf("GiftHoldTarget"), 3.2f);
        case Gesture::IceSwipes:
            return SwipeCode(k_IceCode);
        case Gesture::RedSwipes:
            return SwipeCode(k_RedCode);
        }
    }

    // Waits until the popup's scene is unloaded. A gesture made while it is still open over the
    // hub would earn nothing for that reason alone, and the repeat would prove nothing.
    void DismissPopup()
    {
        CustomizablePopup::DismissPopup();
        EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    }
};

TEST_P(HiddenSkinRewardTest, TheGestureEarnsItsSkinOnceWornSavedAndAnnounced)
{
    const GestureCase& item = GetParam();
    // The skin must be missing at first, or the count of 1 below would not show that the gesture
    // earned it.
    ASSERT_FALSE(Owns(item.skin));
    Perform(item.gesture);
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup"));
    EXPECT_EQ(CountOf(item.skin), 1);
    EXPECT_EQ(record().usedAccessory, item.accessory);
    const Character* driver = composition->currentKart.Get();
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->accessories[static_cast<size_t>(item.accessory)]->gameObject().activeSelf());
    // From here on the record is the saved one, so the count shows that the skin was stored
    // exactly once.
    ASSERT_TRUE(SaveManager::instance()->Read());
    EXPECT_EQ(CountOf(item.skin), 1);

    DismissPopup();
    // The same gesture again must neither announce the skin nor add a second entry for it.
    Perform(item.gesture);
    Step(5, k_Frame);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(CountOf(item.skin), 1);
}

TEST_P(HiddenSkinRewardTest, NothingIsEarnedWhileAnotherScreenIsOpenOverTheHub)
{
    const GestureCase& item = GetParam();
    hub->OpenSettings();
    ASSERT_TRUE(StepUntilLoaded("Settings"));
    // The very gesture that earns the skin on the open hub, so the settings screen is the only
    // difference.
    Perform(item.gesture);
    Step(5, k_Frame);
    EXPECT_FALSE(Owns(item.skin));
    EXPECT_FALSE(PopupShown());
    // Still the default accessory: nothing was put on either.
    EXPECT_EQ(record().usedAccessory, 0);
}

INSTANTIATE_TEST_SUITE_P(EachReward, HiddenSkinRewardTest,
                         testing::Values(GestureCase{"FiveTaps", Gesture::FiveTaps, "Lumo:Gold", 7},
                                         GestureCase{"Hold", Gesture::Hold, "Lumo:Hologram", 6},
                                         GestureCase{"SantaHold", Gesture::SantaHold, "Lumo:SantaHat", 8},
                                         GestureCase{"IceSwipes", Gesture::IceSwipes, "Lumo:Ice", 9},
                                         GestureCase{"RedSwipes", Gesture::RedSwipes, "Lumo:Red", 10}),
                         [](const testing::TestParamInfo<GestureCase>& param)
                         { return std::string(param.param.name); });

TEST_F(HubSceneryFixture, FourQuickTapsAPauseThenFiveMoreEarnTheGoldSkinAtTheNinth)
{
    const glm::vec2 kart = ScreenPointOf("KartTapTarget");
    // Four taps, a pause, four taps: eight in all, but never five in a row. Without the restart at
    // the pause, the first tap after it would be the fifth and earn the skin too soon.
    QuickTaps(kart, 4);
    Run(0.5f);
    QuickTaps(kart, 4);
    Step(2, k_Frame);
    EXPECT_FALSE(Owns("Lumo:Gold"));
    TapAt(kart);
    EXPECT_TRUE(Owns("Lumo:Gold"));
}

TEST_F(HubSceneryFixture, AHoldEndingALittleEarlyOrSlidingOffTheSceneryEarnsNothing)
{
    const glm::vec2 tiko = ScreenPointOf("TikoHoldTarget");
    Hold(tiko, 2.9f);
    // Time goes on past the three-second mark after the release, to show that the hold does not
    // finish without the finger.
    Run(1.0f);
    EXPECT_FALSE(Owns("Lumo:Hologram"));

    // Up into the sky, where the ray meets nothing: the hold is over at once.
    input->TouchDown(tiko);
    Run(1.0f);
    // Five pixels below the top edge, as screen y grows upwards. The finger stays down for 1.0 +
    // 2.5 = 3.5 seconds, longer than the 3.2 that earn the skin, so only the slide can be what
    // stops it.
    input->TouchMove(glm::vec2(tiko.x, static_cast<float>(engine::Screen::height()) - 5.0f));
    Run(2.5f);
    input->TouchUp();
    Step(2, k_Frame);
    EXPECT_FALSE(Owns("Lumo:Hologram"));
}

TEST_F(HubSceneryFixture, ASwipeCodeWithAFourSecondPauseStartsOverFromItsFirstStep)
{
    SwipeCode({k_IceCode.begin(), k_IceCode.begin() + 2});
    Run(4.0f);
    // These three swipes would complete the code if the first two still counted. Taken alone they
    // are Left, Right, Up, which fails at the third step.
    SwipeCode({k_IceCode.begin() + 2, k_IceCode.end()});
    EXPECT_FALSE(Owns("Lumo:Ice"));
    // The whole code works straight after the failed try, with no pause needed in between.
    SwipeCode(k_IceCode);
    EXPECT_TRUE(Owns("Lumo:Ice"));
}

TEST_F(HubSceneryFixture, TheTestRoomSwipeCodeOpensTheTestRoom)
{
    // The last four swipes equal the first four of the ice code, but its closing Up does not
    // follow.
    SwipeCode({Swipe::Up, Swipe::Up, Swipe::Down, Swipe::Down, Swipe::Left, Swipe::Right, Swipe::Left,
               Swipe::Right});
    EXPECT_TRUE(StepUntilLoaded("KonamiRoom"));
}

} // namespace
