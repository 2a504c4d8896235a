/*
 * Tests the garage screen through its real controls: buying cars, parts, skins and upgrades,
 * stepping through the catalogue, choosing a car and skin, closing, and the onboarding lesson.
 * Tests that use the screen open it on a given car with a given balance, tap buttons, then compare
 * the widgets with the live record and, where saving matters, with the record read back through
 * Reloaded(). The purchase rules are run as one parameterised test whose helpers map an item to
 * its button, its operation and its place in the record. Prices recur across the tests: 2500 coins
 * and 20 gems for the Buggy, 1000 and 6 for the Bubble's part, 400 for its skin and 600 for a bar.
 */
#include "GarageFixture.h"

#include "game/garage/VehicleDatabaseHandler.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/ui/MultiplierPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace
{
using namespace garage_test;

TEST(VehicleStatUITest, SecondsReadAsTheGeneralNumberFormat)
{
    EXPECT_EQ(VehicleStatUI::FormatSeconds(4.0f), "4s");
    // Two bars read 0.6s, so a bar is worth 0.3 seconds and three give 0.9s. Comparing the text
    // also catches trailing zeros and stray float digits, as in 0.90000004.
    EXPECT_EQ(VehicleStatUI::FormatSeconds(2 * VehicleStats::BAR_BOOST_VALUE), "0.6s");
    EXPECT_EQ(VehicleStatUI::FormatSeconds(3 * VehicleStats::BAR_BOOST_VALUE), "0.9s");
}

// The kinds of thing the garage sells. A new kind needs a branch in Control, Buy and Holds below.
enum class Item
{
    Car,
    SpecialPart,
    Skin,
    Upgrade,
};

// One balance tried against one item. For a refused purchase coinsLeft and gemsLeft equal the
// starting amounts; for a successful one they are reduced by the price.
struct PurchaseCase
{
    const char* name;
    Item item;
    int coins;
    int gems;
    // Serves three checks: whether the control is interactable, whether the live record holds the
    // item, and whether the saved one does.
    bool bought;
    int coinsLeft;
    int gemsLeft;
};

class GaragePurchaseTest : public GarageTest, public testing::WithParamInterface<PurchaseCase>
{
protected:
    // The car the item is on, the control that buys it and whether the saved record holds it.
    static int VehicleOf(Item item) { return item == Item::Car ? k_Buggy : k_Bubble; }

    // Returns a reference into the garage, so it is valid only as long as that garage is.
    static const engine::Ref<engine::Button>& Control(Garage& garage, Item item)
    {
        switch (item)
        {
        case Item::Car:
            return garage.buyButton;
        case Item::SpecialPart:
            return garage.specialPartButton;
        case Item::Skin:
            // Entry 0 of the skins is the car's own look, so the first skin for sale sits at 1,
            // while BuySkin and the record count it as 0.
            return garage.skins[1].buy;
        case Item::Upgrade:
            return garage.rows[0].upgradeButton;
        }
        // The switch covers the four kinds; this line only gives the function a value on its
        // remaining path.
        return garage.buyButton;
    }

    // Calls the operation directly, past the button, so the garage's own price check is tested and
    // not just the greyed-out control.
    static void Buy(Garage& garage, Item item)
    {
        switch (item)
        {
        case Item::Car:
            return garage.Buy();
        case Item::SpecialPart:
            return garage.BuySpecialPart();
        case Item::Skin:
            return garage.BuySkin(0);
        case Item::Upgrade:
            return garage.BuyUpgrade(Garage::UpgradableStats::Magnet);
        }
    }

    static bool Holds(const PlayerData& data, Item item)
    {
        switch (item)
        {
        case Item::Car:
            return Contains(data.characterVehiclesList.characterVehicles, "Buggy");
        case Item::SpecialPart:
            return Contains(data.vehicleAccessoriesOwnedList.vehicleAccessoriesOwned, "Bubble");
        case Item::Skin:
            // A skin is stored as the car's name, a colon and its position among the skins for
            // sale, so "Bubble:0" is the one shown at index 1.
            return Contains(data.vehicleSkinsOwnedList.vehicleSkinsOwned, "Bubble:0");
        case Item::Upgrade:
            return std::any_of(data.serializableUnlockedStatsList.unlockedStatsList.begin(),
                               data.serializableUnlockedStatsList.unlockedStatsList.end(),
                               [](const auto& bars)
                               { return bars.vehicleName == "Bubble" && bars.magnetBars == 1; });
        }
        return false;
    }
};

TEST_P(GaragePurchaseTest, TheControlIsPressableOnlyWhenAffordableAndAPurchaseIsAllOrNothing)
{
    const PurchaseCase& item = GetParam();
    // The Car cases open on the Buggy, which a new player lacks; the others open on the Bubble,
    // which is owned, because skins and upgrades cannot be bought for a car not owned.
    Garage* garage = Open(VehicleOf(item.item), item.coins, item.gems);
    ASSERT_NE(garage, nullptr);
    const engine::Ref<engine::Button>& control = Control(*garage, item.item);
    ASSERT_NE(control.Get(), nullptr);
    EXPECT_TRUE(control->gameObject().activeInHierarchy());
    EXPECT_EQ(control->interactable(), item.bought);

    // In the refused cases this tap must change nothing. In the successful ones it buys, and the
    // direct call after it must not buy again: in UpgradeMore 1000 - 600 leaves 400, too little
    // for a second bar.
    Tap(*control.Get());
    // Even when the operation is run without the control, nothing unaffordable is taken.
    Buy(*garage, item.item);
    EXPECT_EQ(record().coins, item.coinsLeft);
    EXPECT_EQ(record().premium, item.gemsLeft);
    EXPECT_EQ(Holds(record(), item.item), item.bought);

    // The record is read back as well, so a purchase that changed only the copy in memory would
    // fail.
    const PlayerData& saved = Reloaded();
    EXPECT_EQ(saved.coins, item.coinsLeft);
    EXPECT_EQ(saved.premium, item.gemsLeft);
    EXPECT_EQ(Holds(saved, item.item), item.bought);
}

// The balances sit on the edges of each price: one short, exact and above. For the two-currency
// items one currency is short while the other suffices, as with 2500 coins and 19 gems, which
// shows that neither is taken alone. SkinMore keeps its 7 gems because a skin costs coins only.
INSTANTIATE_TEST_SUITE_P(
    EachItem, GaragePurchaseTest,
    testing::Values(PurchaseCase{"CarTooFewCoins", Item::Car, 2499, 20, false, 2499, 20},
                    PurchaseCase{"CarTooFewGems", Item::Car, 2500, 19, false, 2500, 19},
                    PurchaseCase{"CarExactly", Item::Car, 2500, 20, true, 0, 0},
                    PurchaseCase{"CarMore", Item::Car, 3000, 25, true, 500, 5},
                    PurchaseCase{"PartTooFewCoins", Item::SpecialPart, 999, 6, false, 999, 6},
                    PurchaseCase{"PartTooFewGems", Item::SpecialPart, 1000, 5, false, 1000, 5},
                    PurchaseCase{"PartExactly", Item::SpecialPart, 1000, 6, true, 0, 0},
                    PurchaseCase{"PartMore", Item::SpecialPart, 1500, 9, true, 500, 3},
                    PurchaseCase{"SkinTooFew", Item::Skin, 399, 0, false, 399, 0},
                    PurchaseCase{"SkinExactly", Item::Skin, 400, 0, true, 0, 0},
                    PurchaseCase{"SkinMore", Item::Skin, 450, 7, true, 50, 7},
                    PurchaseCase{"UpgradeTooFew", Item::Upgrade, 599, 3, false, 599, 3},
                    PurchaseCase{"UpgradeExactly", Item::Upgrade, 600, 0, true, 0, 0},
                    PurchaseCase{"UpgradeMore", Item::Upgrade, 1000, 2, true, 400, 2}),
    [](const testing::TestParamInfo<PurchaseCase>& param) { return std::string(param.param.name); });

TEST_F(GarageTest, EachPurchaseIsReportedWithWhatWasBoughtUnderItsKind)
{
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    // The balance is the exact sum of the four purchases, 4500 coins and 6 + 20 gems, so both must
    // end at 0. The car comes last, after 400, 600 and 1000 coins and 6 gems are gone, with 2500
    // and 20 left.
    Garage* garage = Open(k_Bubble, 400 + 600 + 1000 + 2500, 26);
    ASSERT_NE(garage, nullptr);
    Tap(*garage->skins[1].buy.Get());
    Tap(*garage->rows[0].upgradeButton.Get());
    Tap(*garage->specialPartButton.Get());
    // The Buggy stands just before the Bubble in the catalogue, so one step back shows a car that
    // is still for sale.
    Tap(ButtonAt(*garage, "Safe/Previous"));
    Tap(*garage->buyButton.Get());
    garage->Buy(); // owned now: nothing more is bought or reported

    const std::vector<engine::Json> purchases = LoggedPurchases();
    ASSERT_EQ(purchases.size(), 4u);
    EXPECT_EQ(purchases[0]["zum_car_skin"], "Bubble:0");
    // An upgrade is reported as an object carrying the car's lower-case id, unlike the other three
    // kinds, which are plain strings built on the car's name.
    EXPECT_EQ(purchases[1]["zum_car_upgrade"]["uniqueId"], "bubble");
    EXPECT_EQ(purchases[2]["zum_car_special_part"], "Bubble");
    EXPECT_EQ(purchases[3]["zum_car"], "Buggy");
    EXPECT_EQ(record().coins, 0);
    EXPECT_EQ(record().premium, 0);
}

TEST_F(GarageTest, SteppingWrapsRoundTheCatalogue)
{
    Garage* garage = Open(k_Kart, 0, 0);
    ASSERT_NE(garage, nullptr);
    const std::string first = garage->vehicleName->text();
    // The Kart and the Rocket are the two ends of the catalogue, so one step back and one forward
    // cross the seam in both directions.
    Tap(ButtonAt(*garage, "Safe/Previous"));
    EXPECT_EQ(garage->GetSelectedVehicleIndex(), k_Rocket);
    EXPECT_EQ(garage->vehicleName->text(), "Rocket");
    Tap(ButtonAt(*garage, "Safe/Next"));
    EXPECT_EQ(garage->GetSelectedVehicleIndex(), k_Kart);
    EXPECT_EQ(garage->vehicleName->text(), first);
}

TEST_F(GarageTest, ACarNotOwnedShowsItsPricesTheStatsCoverNoSkinPurchaseAndARedMultiplierWithItsBonus)
{
    // The balance is well above the price of 6000 and 45, so the controls found unpressable below
    // are blocked by ownership and not by cost.
    Garage* garage = Open(k_Rocket, 10000, 100);
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(Pressable(garage->buyButton));
    EXPECT_EQ(garage->buyButtonCostLabel->text(), "6000");
    EXPECT_EQ(garage->buyButtonPremiumCostLabel->text(), "45");
    EXPECT_TRUE(garage->blockStatsPanel->activeInHierarchy());
    EXPECT_FALSE(Pressable(garage->selectButton));
    EXPECT_FALSE(Pressable(garage->skins[1].buy));
    EXPECT_FALSE(Pressable(garage->rows[0].upgradeButton));
    // A new player owns the Kart (no bonus) and the Bubble (+1); the Rocket would add 2.
    EXPECT_EQ(record().multiplier, 2);
    // The panel shows a preview, 2 + 2 = 4, while the record keeps 2 until the car is bought.
    EXPECT_EQ(garage->multiplierPanel->multiplierText->text(), "X4");
    EXPECT_TRUE(garage->multiplierPanel->isPulsing())
        << "a car not owned pulses the multiplier it would give";
}

TEST_F(GarageTest, EveryBarBoughtOnAnyCarAndEveryCarOwnedRaisesTheMultiplier)
{
    // Pays for exactly two bars at 600 and the Buggy at 2500, so a coin spent elsewhere would
    // leave the car out of reach.
    Garage* garage = Open(k_Bubble, 1200 + 2500, 20);
    ASSERT_NE(garage, nullptr);
    Tap(*garage->rows[0].upgradeButton.Get());
    // This row's button is hidden, so the tap must neither spend coins nor raise the multiplier.
    Tap(*garage->rows[3].upgradeButton.Get()); // the Bubble's boost is full from the start
    Tap(*garage->rows[1].upgradeButton.Get());
    // The starting 2 plus one for each of the two bars bought.
    EXPECT_EQ(Reloaded().multiplier, 2 + 2);
    // The garage is looked up again after the reload and not used through the earlier pointer.
    garage = engine::SceneManager::FindObjectOfType<Garage>();
    Tap(ButtonAt(*garage, "Safe/Previous"));
    Tap(*garage->buyButton.Get());
    // The Buggy adds its own bonus of 1, which makes 5.
    EXPECT_EQ(Reloaded().multiplier, 2 + 2 + 1);
    EXPECT_EQ(record().coins, 0);
}

TEST_F(GarageTest, UpgradingARowToItsTotalHidesItsButtonAndTurnsItGreen)
{
    // The Bubble's magnet goes from 2 of 6 bars to 6.
    Garage* garage = Open(k_Bubble, 4 * 600 + 100, 0);
    ASSERT_NE(garage, nullptr);
    EXPECT_FALSE(garage->rows[3].upgradeButton->gameObject().activeSelf()); // boost: 2 of 2
    for (int bar = 0; bar < 4; ++bar)
    {
        // Checked before each tap, so a button that goes away too early is reported with the
        // number of the bar.
        ASSERT_TRUE(Pressable(garage->rows[0].upgradeButton)) << bar;
        Tap(*garage->rows[0].upgradeButton.Get());
    }
    EXPECT_FALSE(garage->rows[0].upgradeButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(garage->rows[0].statBar->fillAmount(), 1.0f);
    EXPECT_EQ(garage->rows[0].statBar->color(), VehicleStatUI::k_FullColor);
    // The label keeps the duration of the two starting bars, 2 x 2 seconds, and does not grow with
    // the four bought ones.
    EXPECT_EQ(garage->rows[0].valueText->text(), "4s"); // the base duration
    garage->BuyUpgrade(Garage::UpgradableStats::Magnet);
    EXPECT_EQ(record().coins, 100);
    // Bought bars are stored apart from the starting ones, hence 4 and not 6.
    EXPECT_EQ(SaveManager::instance()->GetUnlockedStats("Bubble").magnetBars, 4);
}

TEST_F(GarageTest, ChosenSkinAndCarAreSavedAndTheGarageClosesBackToWhatOpenedIt)
{
    Garage* garage = Open(k_Bubble, 400, 0);
    ASSERT_NE(garage, nullptr);
    // Taken with the garage already open, so closing it must leave one state fewer.
    const int stackBefore = stackSize();
    // A skin must be owned before it can be chosen.
    EXPECT_FALSE(Pressable(garage->skins[1].select));
    Tap(*garage->skins[1].buy.Get()); // buying a skin also chooses it
    EXPECT_EQ(garage->displayedSkinIndex(), 1);
    // Going back to the car's own look and then to the bought skin costs nothing, which matters
    // here as the 400 coins are spent.
    Tap(*garage->skins[0].select.Get());
    EXPECT_EQ(garage->displayedSkinIndex(), 0);
    Tap(*garage->skins[1].select.Get());
    // Choosing the car also closes the garage, so no separate close is pressed.
    Tap(*garage->selectButton.Get());
    EXPECT_TRUE(StepUntilClosed());
    EXPECT_EQ(stackSize(), stackBefore - 1);
    const PlayerData& saved = Reloaded();
    EXPECT_EQ(saved.usedVehicle, k_Bubble);
    EXPECT_EQ(saved.usedSkinVehicle, 1);
    // The skin is remembered per car under its lower-case id, besides the one in use.
    EXPECT_EQ(SaveManager::instance()->GetSkinSelectedPerVehicle("bubble"), 1);
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("Main"));
}

TEST_F(GarageTest, TheBackKeyClosesTheGarageWithoutChoosing)
{
    Garage* garage = Open(k_Kart, 0, 0);
    ASSERT_NE(garage, nullptr);
    // Another car is on show when the key is pressed, so the saved Kart proves that looking at a
    // car does not choose it.
    Tap(ButtonAt(*garage, "Safe/Next"));
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntilClosed());
    EXPECT_EQ(Reloaded().usedVehicle, k_Kart);
}

TEST_F(GarageTest, TheOnboardingGivesOneFreeMagnetBarThenPointsBackAndClosingEndsIt)
{
    // The 300 coins are half the price of a bar, so a pressable magnet button can only mean that
    // the bar is free.
    Garage* garage = Open(k_Kart, 300, 4, FTUE_LEVEL::ONBOARDING);
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->magnetHand->activeInHierarchy());
    EXPECT_FALSE(garage->playHand->activeInHierarchy());
    EXPECT_TRUE(Pressable(garage->rows[0].upgradeButton));
    EXPECT_FALSE(Pressable(garage->rows[1].upgradeButton)); // only the magnet is part of the lesson
    EXPECT_EQ(garage->rows[1].upgradeButtonPrice->text(), "600");
    EXPECT_FALSE(garage->rows[0].upgradeButtonPriceIcon->activeSelf()) << "a free bar shows no coin";
    EXPECT_TRUE(garage->rows[1].upgradeButtonPriceIcon->activeSelf());

    Tap(*garage->rows[0].upgradeButton.Get());
    // The free bar is stored like a bought one but leaves the balance alone.
    EXPECT_EQ(record().coins, 300);
    EXPECT_EQ(SaveManager::instance()->GetUnlockedStats("Kart").magnetBars, 1);
    EXPECT_FALSE(garage->magnetHand->activeInHierarchy());
    EXPECT_TRUE(garage->playHand->activeInHierarchy());
    // The free bar was the only one: the next costs 600, more than the player has.
    EXPECT_FALSE(Pressable(garage->rows[0].upgradeButton));
    EXPECT_EQ(garage->rows[0].upgradeButtonPrice->text(), "600");
    EXPECT_TRUE(garage->rows[0].upgradeButtonPriceIcon->activeSelf());

    Tap(ButtonAt(*garage, "Safe/Close"));
    EXPECT_TRUE(StepUntilClosed());
    // Closing moves the player on from onboarding, and the new level must reach the saved record,
    // or the lesson would be offered again.
    const PlayerData& saved = Reloaded();
    EXPECT_EQ(saved.ftueLevel, FTUE_LEVEL::GAME_STARTED);
    EXPECT_EQ(saved.coins, 300);
    // The free bar counts towards the multiplier like a paid one: 2 + 1.
    EXPECT_EQ(saved.multiplier, 3);
}

} // namespace
