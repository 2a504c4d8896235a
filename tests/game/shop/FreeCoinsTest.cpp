// The shop's free coins in the shipped scene over the shipped content: 300 coins every 24 hours, the
// countdown, the hub's marker, the record after a restart, and a clock set back.
#include "tests/game/shop/ShopFixture.h"

#include "game/shop/DailyFreeCoinShop.h"
#include "game/shop/RewardCountdown.h"
#include "game/shop/ShopNotification.h"

namespace
{

// Brings the hub past the onboarding and gives access to the three places where the wait shows:
// the shop's label, its button and the hub's marker.
class FreeCoinsTest : public ShopFixture
{
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        EnterHubPastTheOnboarding();
    }

    // The shop opens behind a curtain, so the lookup waits for that to finish. EXPECT does not
    // stop the test, so callers assert on the pointer themselves.
    DailyFreeCoinShop* Open()
    {
        hub->OpenStore();
        WaitForTheCurtain();
        auto* freeCoins = engine::SceneManager::FindObjectOfType<DailyFreeCoinShop>();
        EXPECT_NE(freeCoins, nullptr);
        return freeCoins;
    }

    static std::string Label(const DailyFreeCoinShop& freeCoins) { return freeCoins.countdownLabel->text(); }
    static bool Pressable(const DailyFreeCoinShop& freeCoins)
    {
        // The qualifier is needed: the function of the same name declared here hides the one in
        // the base class.
        return ShopFixture::Pressable(freeCoins.dailyButton.Get());
    }

    // The hub's marker on its shop button.
    engine::GameObject& Marker() const
    {
        return *hub->GetComponent<engine::ScreenLayout>()->FindObject("Display/Safe/Shop/Notification");
    }
};

// Fractions are cut off, not rounded, and negative waits read as zero. 11265 seconds are 3 hours,
// 7 minutes and 45 seconds; 30 hours stay 30 and do not turn into days.
TEST(RewardCountdownTest, ReadsAsAllTheHoursTwoDigitMinutesAndSeconds)
{
    EXPECT_EQ(RewardCountdown::Format(0.0), "0:00:00");
    EXPECT_EQ(RewardCountdown::Format(-5.0), "0:00:00");
    EXPECT_EQ(RewardCountdown::Format(0.999), "0:00:00");
    EXPECT_EQ(RewardCountdown::Format(3 * 3600 + 7 * 60 + 45), "3:07:45");
    EXPECT_EQ(RewardCountdown::Format(86399.5), "23:59:59");
    EXPECT_EQ(RewardCountdown::Format(30 * 3600), "30:00:00");
}

struct WaitCase
{
    const char* name;
    // Counted back from the test's current time. A negative value puts the collection in the
    // future.
    double secondsSinceCollection;
    bool due;
    const char* label;
};

void PrintTo(const WaitCase& param, std::ostream* out)
{
    *out << param.name;
}

// The fixture supplies the shop, and the second base supplies the case through GetParam().
class FreeCoinsWaitTest : public FreeCoinsTest, public testing::WithParamInterface<WaitCase>
{
};

// One rule must show in four places at once: the static check, the button, the label and the hub's
// marker.
TEST_P(FreeCoinsWaitTest, TheCoinsAreDueFromTwentyFourHoursAfterTheLastCollection)
{
    const WaitCase& wait = GetParam();
    // Stored before the shop opens, so the first label it shows already reflects this time.
    record().serializableDailyShopReward =
        SerializableDateTime(Morning().AddSeconds(-wait.secondsSinceCollection));
    DailyFreeCoinShop* freeCoins = Open();
    ASSERT_NE(freeCoins, nullptr);
    EXPECT_EQ(DailyFreeCoinShop::IsCountdownEnded(), wait.due);
    EXPECT_EQ(Pressable(*freeCoins), wait.due);
    EXPECT_EQ(Label(*freeCoins), wait.label);
    EXPECT_EQ(Marker().activeSelf(), wait.due);
}

// The limit itself counts as due: at 86399 seconds one second is left, at 86400 the coins are
// free. In ClockSetBack the collection lies 2 hours ahead, so the wait is 2 + 24 = 26 hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeCoinsWaitTest,
    testing::Values(WaitCase{"NeverCollected", 1e12, true, "FREE"},
                    WaitCase{"OneSecondBefore", 24 * 3600 - 1, false, "0:00:01"},
                    WaitCase{"AnHourIn", 3600, false, "23:00:00"},
                    WaitCase{"AtTwentyFourHours", 24 * 3600, true, "FREE"},
                    WaitCase{"AfterTwentyFourHours", 25 * 3600, true, "FREE"},
                    // The clock set back two hours before the collection: only a longer wait.
                    WaitCase{"ClockSetBack", -2 * 3600, false, "26:00:00"}),
    [](const testing::TestParamInfo<WaitCase>& param) { return std::string(param.param.name); });

// Follows one player through a whole day: collecting, counting down, the last second, the next
// offer, and finally the saved record and the event log.
TEST_F(FreeCoinsTest, ANewPlayerCollectsAtOnceAndThenWaitsTwentyFourHoursCountingDown)
{
    const int coins = record().coins;
    DailyFreeCoinShop* freeCoins = Open();
    ASSERT_NE(freeCoins, nullptr);
    ASSERT_TRUE(Pressable(*freeCoins));
    Tap(*freeCoins->dailyButton.Get());

    EXPECT_EQ(record().coins, coins + DailyFreeCoinShop::coin);
    // The clock has not moved since the start of the test, so the stored time equals Morning()
    // exactly and the countdown begins at a full 24 hours.
    EXPECT_EQ(record().serializableDailyShopReward.dateTime, Morning());
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup"));
    const auto* popup = engine::SceneManager::FindObjectOfType<CustomizablePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text(), "GREAT");
    EXPECT_EQ(popup->body->text(), "You've earned\n300 COINS");
    EXPECT_FALSE(Pressable(*freeCoins));
    EXPECT_EQ(Label(*freeCoins), "24:00:00");

    // Moving the clock does not redraw the label; the frames run after it do.
    Advance(1.0);
    Run(1.0f);
    EXPECT_EQ(Label(*freeCoins), "23:59:59");
    // A press on the covered button, or a second call, pays nothing more.
    freeCoins->RedeemReward();
    // Must hold while the countdown runs, even though RedeemReward was called directly and did not
    // go through the disabled button.
    EXPECT_EQ(record().coins, coins + DailyFreeCoinShop::coin);

    // Set from Morning() and not advanced, so the second that has already passed does not shift
    // the boundary being tested.
    SetNow(Morning().AddSeconds(24 * 3600 - 1));
    Run(1.0f);
    EXPECT_FALSE(Pressable(*freeCoins));
    EXPECT_EQ(Label(*freeCoins), "0:00:01");
    SetNow(Morning().AddDays(1));
    Run(1.0f);
    EXPECT_TRUE(Pressable(*freeCoins));
    EXPECT_EQ(Label(*freeCoins), "FREE");

    const PlayerData& saved = Reloaded();
    EXPECT_EQ(saved.coins, coins + DailyFreeCoinShop::coin);
    EXPECT_EQ(saved.serializableDailyShopReward.dateTime, Morning());
    const std::vector<engine::Json> rewards = Events("production_zum_free_reward");
    // One event for two calls: the refused second one must not be reported either.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], (engine::Json{{"zum_source", "ZUM_SHOP"}, {"zum_coin", 300}}));
}

TEST_F(FreeCoinsTest, TheHubsMarkerLightsAtTheMomentTheCountdownEndsWithoutAnyScreenOpening)
{
    // Collected 86399 seconds ago, which leaves one second to wait.
    record().serializableDailyShopReward = SerializableDateTime(Morning().AddSeconds(-24 * 3600 + 1));
    Step(2, k_Frame);
    EXPECT_FALSE(Marker().activeSelf());
    // The shop is not opened in this test, so the marker has to notice the end of the countdown by
    // itself within two frames.
    Advance(1.0);
    Step(2, k_Frame);
    EXPECT_TRUE(Marker().activeSelf());
}

} // namespace
