// The shipped dressing room over the shipped hub and content: its list, wearing and choosing, and buying
// with coins, gems or a rewarded ad, all or nothing and saved at once.
#include "game/ui/ScreenFixture.h"

#include "game/ads/AdsRewardedManager.h"
#include "game/dressing/CompositionController.h"
#include "game/dressing/DressingRoom.h"
#include "game/garage/CharacterAccessories.h"
#include "game/garage/Vehicle.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/platform/HouseAdCard.h"
#include "game/platform/HouseAdSettings.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/ui/TransitionScreen.h"
#include "game/vehicle/Character.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
// Lumo's accessories: 0 Default, 1 Cap (500 coins), 2 Crown (10 gems or an ad), 3 Starry (special),
// 4 Headphones (300 coins), 5 Sunglasses (5 gems or an ad), 6 to 10 the five hidden skins.
constexpr int k_Cap = 1;
constexpr int k_Crown = 2;
constexpr int k_Headphones = 4;
// One of the hidden skins, so the list leaves it out until the record owns it; tests that need it
// add "Lumo:Gold" before they open the room.
constexpr int k_Gold = 7;

class DressingRoomTest : public ScreenFixture
{
protected:
    // Turns seconds into a whole number of frames. The added half rounds to the nearest: a
    // quotient of 29.9999 gives 30 frames, where the bare cast would give 29.
    void Run(float seconds) { Step(static_cast<int>(seconds / k_Frame + 0.5f), k_Frame); }

    // Sets the record up and reaches the room the way a player does, through the hub, which must
    // already be loaded. Returns null when no room is found, so callers assert on the result
    // before they use it.
    DressingRoom* Open(int coins, int gems)
    {
        record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
        record().coins = coins;
        record().premium = gems;
        // Puts the starting amounts on disk, along with whatever the test set in the record
        // before. A test that reads the save back after a refused purchase finds these amounts
        // again.
        SaveManager::instance()->Save();
        LoadoutState* hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
        hub->OpenDressingRoom();
        // The room's scene is only waited for once the transition has run its full time, with a
        // tenth of a second to spare.
        Run(TransitionScreen::TRANSITION_TIME + 0.1f);
        EXPECT_TRUE(StepUntilLoaded("DressingRoom"));
        Run(1.0f);
        DressingRoom* room = engine::SceneManager::FindObjectOfType<DressingRoom>();
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_NE(room, nullptr);
        return room;
    }

    // Scrolls the list to the accessory's cell and lets it settle there.
    void ShowAccessory(DressingRoom& room, int accessory)
    {
        for (size_t cell = 0; cell < room.cellData.size(); ++cell)
        {
            // The cell has to be looked up, since its index is not the accessory's number once
            // skins are left out: with only the gold skin earned, accessory 7 sits in cell 5. An
            // accessory missing from the list starts no scroll.
            if (room.cellData[cell].accessoryUDID == accessory)
            {
                room.MoveTo(static_cast<int>(cell), DressingRoom::k_ScrollTime);
            }
        }
        Run(0.5f);
        // Fails here when the scroll did not arrive, before a test goes on to press buttons that
        // belong to another accessory.
        EXPECT_EQ(room.displayedAccessoryUDID, accessory);
    }

    // The null check comes first because the rest goes through the pointer. A button under a
    // hidden parent counts as not pressable too, as activeInHierarchy looks at the parents as
    // well.
    static bool Pressable(const engine::Ref<engine::Button>& button)
    {
        return button.Get() != nullptr && button->gameObject().activeInHierarchy() && button->interactable();
    }

    // Replaces the record in memory by the saved one, then asks for the accessory. Checks of
    // record() after this call are about what was saved, so checks of the live state have to come
    // before it.
    bool Reloaded(const std::string& accessory)
    {
        EXPECT_TRUE(SaveManager::instance()->Read());
        return SaveManager::instance()->HasAccessory(accessory);
    }
};

TEST_F(DressingRoomTest, TheListHoldsEveryAccessoryButTheSpecialSkinsNotEarned)
{
    SaveManager::instance()->AddAccessory("Lumo:Gold");
    DressingRoom* room = Open(0, 0);
    ASSERT_NE(room, nullptr);
    // Eleven accessories, six of them special skins, one of those earned.
    ASSERT_EQ(room->cellData.size(), 6u);
    // The five ordinary accessories 0, 1, 2, 4 and 5 fill cells 0 to 4, which leaves the last
    // cell, 5, for the earned skin.
    EXPECT_EQ(room->cellData.back().accessoryUDID, k_Gold);
    EXPECT_EQ(room->scrollView->cellCount(), 6);
    EXPECT_FALSE(room->whitePanel->gameObject().activeSelf());
    // The driver stands without its car.
    ASSERT_NE(room->character.Get(), nullptr);
    EXPECT_EQ(room->character->vehicle.Get(), nullptr);
}

TEST_F(DressingRoomTest, AnEarnedSpecialSkinInUseIsShownFirst)
{
    SaveManager::instance()->AddAccessory("Lumo:Gold");
    // Set before the room opens, since the test expects the list to start at the accessory in use
    // without any scrolling.
    record().usedAccessory = k_Gold;
    DressingRoom* room = Open(0, 0);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->displayedAccessoryUDID, k_Gold);
    EXPECT_EQ(room->scrollView->currentCell(), 5);
    EXPECT_TRUE(room->character->accessories[k_Gold]->gameObject().activeSelf());
}

TEST_F(DressingRoomTest, TheDriverPutsOnEachAccessoryAsItsCellIsReachedAndTheStepsWrapRound)
{
    DressingRoom* room = Open(0, 0);
    ASSERT_NE(room, nullptr);
    room->MoveToNext(1);
    // Each step gets time to arrive before the next one, as the accessory is put on when its cell
    // is reached.
    Run(0.5f);
    EXPECT_EQ(room->displayedAccessoryUDID, k_Cap);
    EXPECT_TRUE(room->character->accessories[k_Cap]->gameObject().activeSelf());
    EXPECT_FALSE(room->character->accessories[0]->gameObject().activeSelf());
    // From cell 1 the first step back reaches cell 0 and the second wraps to the last cell, which
    // is 4 when no special skin is owned. The step forward after that wraps to 0 again.
    room->MoveToNext(-1);
    Run(0.5f);
    room->MoveToNext(-1);
    Run(0.5f);
    EXPECT_EQ(room->scrollView->currentCell(), static_cast<int>(room->cellData.size()) - 1);
    room->MoveToNext(1);
    Run(0.5f);
    EXPECT_EQ(room->scrollView->currentCell(), 0);
}

TEST_F(DressingRoomTest, ChoosingKeepsTheAccessoryForTheRunsAndClosingWithoutChoosingKeepsTheOldOne)
{
    SaveManager::instance()->AddAccessory("Lumo:Cap");
    // Counted before the room opens: the open room adds exactly one back action, and closing it
    // must bring the count back to this number.
    const int backActions = stackSize();
    DressingRoom* room = Open(0, 0);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(stackSize(), backActions + 1);
    ShowAccessory(*room, k_Cap);
    Tap(*room->selectButton.Get());
    Run(1.5f);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded("DressingRoom"));
    EXPECT_EQ(stackSize(), backActions);
    EXPECT_EQ(record().usedAccessory, k_Cap);
    // Reads the save again, so the next check proves that the choice was stored and not just held
    // in memory.
    ASSERT_TRUE(SaveManager::instance()->Read());
    EXPECT_EQ(record().usedAccessory, k_Cap);
    // The hub shows it again, with the accessory chosen.
    LoadoutState* hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
    EXPECT_TRUE(hub->compositionCamera->activeInHierarchy());
    EXPECT_TRUE(hub->inventoryCanvas->activeInHierarchy());

    room = Open(0, 0);
    ASSERT_NE(room, nullptr);
    // The driver wears the default while the room closes, yet the cap must stay the accessory in
    // use: showing a cell is not choosing it.
    ShowAccessory(*room, 0);
    room->CloseScene();
    Run(1.5f);
    EXPECT_EQ(record().usedAccessory, k_Cap);
    EXPECT_EQ(stackSize(), backActions);
}

TEST_F(DressingRoomTest, TheBackKeyClosesTheRoomOnceAndTheHubShowsAgain)
{
    const int backActions = stackSize();
    DressingRoom* room = Open(0, 0);
    ASSERT_NE(room, nullptr);
    PressKey(engine::KeyCode::Escape);
    // The second press comes before the closing is given its time. It must not take a further back
    // action off the stack, which would leave fewer than at the start.
    PressKey(engine::KeyCode::Escape);
    Run(1.5f);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded("DressingRoom"));
    EXPECT_EQ(stackSize(), backActions);
    LoadoutState* hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
    EXPECT_TRUE(hub->composition->gameObject().activeInHierarchy());
    EXPECT_FALSE(hub->gameCamera->activeInHierarchy());
}

TEST_F(DressingRoomTest, TheShopOpensOverTheRoomAndWhatItPaysShowsAtOnce)
{
    // The cap costs 500, so 400 coins leave its button disabled until the shop's 100 arrive.
    DressingRoom* room = Open(400, 0);
    ASSERT_NE(room, nullptr);
    ShowAccessory(*room, k_Cap);
    EXPECT_FALSE(room->buyCoinsButton->interactable());
    room->GoToStore();
    Run(TransitionScreen::TRANSITION_TIME + 0.1f);
    ASSERT_TRUE(StepUntilLoaded("Shop"));
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("DressingRoom"));
    // The record is changed directly, without telling the room, which has two frames to bring both
    // its label and its button up to date.
    record().coins += 100; // as the shop's free coins pay
    Step(2, k_Frame);
    EXPECT_EQ(room->coinsLabel->text(), "500");
    EXPECT_TRUE(room->buyCoinsButton->interactable());
}

// Selects both the button a case looks at and the operation it calls afterwards.
enum class Pay
{
    Coins,
    Gems,
};

struct PurchaseCase
{
    const char* name;
    int accessory;
    Pay pay;
    int coins;
    int gems;
    // Stands for four expectations at once: the price button is enabled, the accessory becomes
    // owned, it can then be selected, and the save holds it.
    bool bought;
    int coinsLeft;
    int gemsLeft;
};

class DressingRoomPurchaseTest : public DressingRoomTest, public testing::WithParamInterface<PurchaseCase>
{
};

// Goes through the button first and the operation second, then compares the record in memory and
// after a reload with the same expected values.
TEST_P(DressingRoomPurchaseTest, TheControlIsPressableOnlyWhenAffordableAndAPurchaseIsAllOrNothing)
{
    const PurchaseCase& item = GetParam();
    DressingRoom* room = Open(item.coins, item.gems);
    ASSERT_NE(room, nullptr);
    ShowAccessory(*room, item.accessory);
    const engine::Ref<engine::Button>& control =
        item.pay == Pay::Coins ? room->buyCoinsButton : room->buyGemsButton;
    ASSERT_NE(control.Get(), nullptr);
    EXPECT_TRUE(control->gameObject().activeInHierarchy());
    EXPECT_EQ(control->interactable(), item.bought);
    EXPECT_FALSE(room->selectButton->gameObject().activeInHierarchy());

    // When the price can be paid, this tap already buys, and the direct call after it must not
    // change the amounts again. When it can't, the button is disabled and the tap must do nothing.
    Tap(*control.Get());
    // Even when the operation runs without the control, nothing unaffordable is taken.
    item.pay == Pay::Coins ? room->BuyWithCoins() : room->BuyWithGems();
    // Ownership is recorded under driver and accessory name, such as "Lumo:Cap", and not under the
    // accessory's number.
    const std::string key =
        "Lumo:" + room->character->accessories[static_cast<size_t>(item.accessory)]->accessoryName;
    EXPECT_EQ(record().coins, item.coinsLeft);
    EXPECT_EQ(record().premium, item.gemsLeft);
    EXPECT_EQ(SaveManager::instance()->HasAccessory(key), item.bought);
    EXPECT_EQ(Pressable(room->selectButton), item.bought);

    // Has to follow the checks above, because it overwrites the record they look at.
    EXPECT_EQ(Reloaded(key), item.bought);
    EXPECT_EQ(record().coins, item.coinsLeft);
    EXPECT_EQ(record().premium, item.gemsLeft);
}

// Covers one short of the price, the exact price and more than the price: 500 - 500 leaves 0, 450
// - 300 leaves 150, 15 - 10 leaves 5. The two refused cases hold plenty of the other currency, 50
// gems or 9000 coins, which must not be used instead.
INSTANTIATE_TEST_SUITE_P(
    EachPrice, DressingRoomPurchaseTest,
    testing::Values(PurchaseCase{"CoinsTooFew", k_Cap, Pay::Coins, 499, 50, false, 499, 50},
                    PurchaseCase{"CoinsExactly", k_Cap, Pay::Coins, 500, 0, true, 0, 0},
                    PurchaseCase{"CoinsMore", k_Headphones, Pay::Coins, 450, 3, true, 150, 3},
                    PurchaseCase{"GemsTooFew", k_Crown, Pay::Gems, 9000, 9, false, 9000, 9},
                    PurchaseCase{"GemsExactly", k_Crown, Pay::Gems, 0, 10, true, 0, 0},
                    PurchaseCase{"GemsMore", k_Crown, Pay::Gems, 20, 15, true, 20, 5}),
    [](const testing::TestParamInfo<PurchaseCase>& param) { return std::string(param.param.name); });

TEST_F(DressingRoomTest, EachPurchaseIsReportedWithTheAccessoryBought)
{
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    // Enough for both purchases: 800 - 500 leaves 300 coins and 10 - 10 leaves no gems.
    DressingRoom* room = Open(800, 10);
    ASSERT_NE(room, nullptr);
    ShowAccessory(*room, k_Cap);
    Tap(*room->buyCoinsButton.Get());
    ShowAccessory(*room, k_Crown);
    Tap(*room->buyGemsButton.Get());
    room->BuyWithGems(); // owned now: nothing more is taken or reported

    const std::vector<engine::Json> purchases = LoggedPurchases();
    // Two entries for three attempts, in the order of buying.
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0]["zum_skin"], "Lumo:Cap");
    EXPECT_EQ(purchases[1]["zum_skin"], "Lumo:Crown");
    EXPECT_EQ(record().coins, 300);
    EXPECT_EQ(record().premium, 0);
}

class DressingRoomAdTest : public DressingRoomTest
{
protected:
    // Opens the room on the crown once the ad pool is ready.
    DressingRoom* OpenOnTheCrown()
    {
        // Waits at most 600 frames for an ad and does not fail by itself if none comes.
        for (int frame = 0; frame < 600 && AdsRewardedManager::Instance()->PoolSize(RewardedType::Type1) == 0;
             ++frame)
        {
            Step(1, k_Frame);
        }
        // With no coins and no gems, the ad is the one way left to get the crown.
        DressingRoom* room = Open(0, 0);
        if (room != nullptr)
        {
            ShowAccessory(*room, k_Crown);
        }
        return room;
    }

    static void CloseTheAd()
    {
        HouseAdCard* card = HouseAdCard::current();
        // A failed assertion leaves only this helper; the test that called it carries on with its
        // own checks.
        ASSERT_NE(card, nullptr);
        card->gameObject().Find("Safe/CloseButton")->GetComponent<engine::Button>()->Press();
    }
};

TEST_F(DressingRoomAdTest, AWatchedAdUnlocksTheAccessoryForNothing)
{
    DressingRoom* room = OpenOnTheCrown();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(Pressable(room->adButton));
    Tap(*room->adButton.Get());
    // The countdown is taken from the settings, so the ad still counts as watched when its length
    // changes.
    Run(HouseAdSettings::FromSettings().countdownSeconds + 0.2f);
    CloseTheAd();
    Run(0.5f);
    EXPECT_TRUE(SaveManager::instance()->HasAccessory("Lumo:Crown"));
    EXPECT_TRUE(Pressable(room->selectButton));
    EXPECT_FALSE(room->adButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(Reloaded("Lumo:Crown"));
}

TEST_F(DressingRoomAdTest, AnAdClosedEarlyUnlocksNothing)
{
    DressingRoom* room = OpenOnTheCrown();
    ASSERT_NE(room, nullptr);
    Tap(*room->adButton.Get());
    // Relies on the configured countdown being longer than this second; a shorter one would make
    // the ad count as watched.
    Run(1.0f);
    CloseTheAd();
    Run(1.0f);
    EXPECT_FALSE(SaveManager::instance()->HasAccessory("Lumo:Crown"));
    EXPECT_FALSE(Reloaded("Lumo:Crown"));
}

} // namespace
