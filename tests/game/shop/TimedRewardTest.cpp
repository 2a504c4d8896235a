// The hub's timed reward in the shipped scene over the shipped content: the payout draw and its shrinking gem
// cap, the four hours between two payouts, the house ad that earns it, and the record after a restart.
#include "tests/game/shop/ShopFixture.h"

#include "engine/core/Random.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/platform/HouseAdCard.h"
#include "game/platform/HouseAdSettings.h"
#include "game/shop/TimedRewardedAdController.h"

namespace
{

using Reward = TimedRewardedAdController::Reward;

// A first draw of 0 pays gems, and the second draw then splits at 30: {0, 29} gives 2 gems, {0,
// 30} gives 1. The nonzero first draws pay coins, split at 40 and 75: {1, 39} gives 200, {1, 40}
// gives 450 and {3, 75} gives 850. The pairs sit on both sides of each limit, so a limit moved by
// one fails here.
TEST(TimedRewardDrawTest, TheFirstDrawChoosesGemsOnZeroAndTheSecondTheAmount)
{
    struct Case
    {
        int a;
        int b;
        Reward reward;
    };
    const Case cases[] = {
        {1, 0, {200, false}},  {1, 39, {200, false}}, {1, 40, {450, false}}, {24, 74, {450, false}},
        {3, 75, {850, false}}, {1, 99, {850, false}}, {0, 0, {2, true}},     {0, 29, {2, true}},
        {0, 30, {1, true}},    {0, 99, {1, true}},
    };
    for (const Case& c : cases)
    {
        const Reward reward = TimedRewardedAdController::RewardFor(c.a, c.b);
        EXPECT_EQ(reward.amount, c.reward.amount) << c.a << " " << c.b;
        EXPECT_EQ(reward.gems, c.reward.gems) << c.a << " " << c.b;
    }
}

class TimedRewardTest : public ShopFixture
{
protected:
    // The controller is read from the hub, so the base set-up that finds the hub has to run first.
    // The null check is fatal: Google Test then skips the test body, whose helpers would use the
    // null pointer.
    void SetUp() override
    {
        ShopFixture::SetUp();
        EnterHubPastTheOnboarding();
        timed = hub->dailyRewardController.Get();
        ASSERT_NE(timed, nullptr);
    }

    engine::Button& Button() const { return *timed->dailyRewardedAdButton.Get(); }
    std::string Label() const { return timed->countdownLabel->text(); }
    bool SparkleShown() const { return timed->dailyRewardedAdParticle->activeSelf(); }

    // Waits for the pool of house ads to fill.
    void FillPool()
    {
        // Bounded to 900 frames, so a pool that never fills ends in the assertion below and not in
        // an endless loop.
        for (int frame = 0; frame < 900 && AdsRewardedManager::Instance()->PoolSize(RewardedType::Type1) < 2;
             ++frame)
        {
            Step(1, k_Frame);
        }
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(AdsRewardedManager::Instance()->PoolSize(RewardedType::Type1), 2);
    }

    // Presses the button of the card itself, then steps two frames so that the close is handled
    // before the caller looks at the record.
    void CloseAd()
    {
        HouseAdCard* card = HouseAdCard::current();
        ASSERT_NE(card, nullptr);
        card->gameObject().Find("Safe/CloseButton")->GetComponent<engine::Button>()->Press();
        Step(2, k_Frame);
    }

    int Balance(bool gems) const { return gems ? record().premium : record().coins; }

    TimedRewardedAdController* timed = nullptr;
};

TEST_F(TimedRewardTest, DuringTheOnboardingTheButtonIsHidden)
{
    record().ftueLevel = FTUE_LEVEL::ONBOARDING;
    // The set-up entered the hub with the onboarding done, so the button must react to the changed
    // record while frames run, without the hub being entered again.
    Run(1.1f);
    EXPECT_FALSE(Button().gameObject().activeSelf());
}

TEST_F(TimedRewardTest, AWatchedAdPaysAndTheNextIsDueFourHoursLater)
{
    EXPECT_TRUE(Pressable(&Button()));
    EXPECT_TRUE(timed->isDailyRewardAvailable);
    EXPECT_TRUE(SparkleShown());
    EXPECT_EQ(Label(), "CLAIM REWARD");
    FillPool();
    const int coins = record().coins;
    const int gems = record().premium;

    Tap(Button());
    HouseAdCard* card = HouseAdCard::current();
    ASSERT_NE(card, nullptr);
    // While the ad shows, the hub's operation starts no second one.
    hub->OpenDailyRewardAd();
    Step(1, k_Frame);
    EXPECT_EQ(HouseAdCard::current(), card);
    // Half a second past the countdown, so the close counts as a watched ad; the test of the early
    // close waits only one second.
    Run(HouseAdSettings::FromSettings().countdownSeconds + 0.5f);
    CloseAd();

    const int earnedCoins = record().coins - coins;
    const int earnedGems = record().premium - gems;
    // Only one currency may grow, by one of the amounts RewardFor gives. The other stays at zero,
    // which is why the popup text below can use the sum of both.
    EXPECT_TRUE((earnedGems == 0 && (earnedCoins == 200 || earnedCoins == 450 || earnedCoins == 850)) ||
                (earnedCoins == 0 && (earnedGems == 1 || earnedGems == 2)))
        << earnedCoins << " coins, " << earnedGems << " gems";
    EXPECT_EQ(record().lastDailyRewardPercentageCap, TimedRewardedAdController::DRAW_POLL_SIZE - 1);
    ASSERT_TRUE(PopupShown());
    const auto* popup = engine::SceneManager::FindObjectOfType<CustomizablePopup>();
    EXPECT_EQ(popup->body->text(), "You've earned\n" + std::to_string(earnedCoins + earnedGems) +
                                       (earnedGems > 0 ? " GEMS" : " COINS"));
    EXPECT_FALSE(Pressable(&Button()));
    EXPECT_FALSE(timed->isDailyRewardAvailable);
    EXPECT_FALSE(SparkleShown());
    // Running frames does not move the fixed clock, so the full four hours are still to go.
    EXPECT_EQ(Label(), "4:00:00");
    // This reads the file back into the live record, so the earned amounts had to be worked out
    // before it.
    const PlayerData& saved = Reloaded();
    EXPECT_EQ(saved.coins, coins + earnedCoins);
    EXPECT_EQ(saved.premium, gems + earnedGems);
    EXPECT_EQ(saved.serializableLastDayDailyCollected.dateTime, Morning());

    // Not yet: the hub's operation shows no ad.
    CustomizablePopup::DismissPopup();
    // 14399 of the 14400 seconds have passed, which leaves 0:00:01. The one second added later
    // reaches the limit exactly, and that is enough for the reward to be due.
    Advance(4 * 3600 - 1);
    Run(1.1f);
    EXPECT_EQ(Label(), "0:00:01");
    hub->OpenDailyRewardAd();
    EXPECT_EQ(HouseAdCard::current(), nullptr);
    Advance(1);
    Run(1.1f);
    EXPECT_TRUE(Pressable(&Button()));
    EXPECT_EQ(Label(), "CLAIM REWARD");
}

TEST_F(TimedRewardTest, AnAdClosedEarlyPaysNothingAndLeavesTheRewardDue)
{
    FillPool();
    const int coins = record().coins;
    const int gems = record().premium;
    Tap(Button());
    Run(1.0f);
    CloseAd();
    Run(1.0f);
    EXPECT_EQ(record().coins, coins);
    EXPECT_EQ(record().premium, gems);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(timed->isDailyRewardAvailable);
    // The minimum date means that no payout was ever saved.
    EXPECT_EQ(Reloaded().serializableLastDayDailyCollected.dateTime, engine::DateTime::MinValue());
}

// The gem chance grows from 1 in 25 at every payout; the 25th and 26th always give gems; the 27th starts a
// new series. Whatever the generator gives.
TEST_F(TimedRewardTest, TheGemCapShrinksByOneAtEveryPayoutAndStartsAgainAfterZero)
{
    for (uint32_t seed : {1u, 77u, 20260304u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        // With -1 the series starts afresh for each seed, whatever cap the previous seed ended on.
        record().lastDailyRewardPercentageCap = -1;
        for (int payout = 1; payout <= 27; ++payout)
        {
            SCOPED_TRACE("payout " + std::to_string(payout));
            // Each payout starts a new four-hour wait, so the clock has to move before the next
            // one is due; Refresh then applies the new time without frames.
            Advance(4 * 3600);
            timed->Refresh();
            ASSERT_TRUE(timed->isDailyRewardAvailable);
            const int coins = record().coins;
            const int gems = record().premium;
            // The completion handler is called directly, so the 81 payouts need neither a filled
            // pool nor an ad card.
            timed->OnRewardedAdDailyCompleted("Reward", 1);
            // No frames are stepped in this loop, so the popup of this payout is cleared by hand
            // before the next one.
            CustomizablePopup::activeConfiguration.reset();
            const bool gemsPaid = record().premium > gems;
            // Unequal flags mean that exactly one of the two currencies grew.
            EXPECT_NE(gemsPaid, record().coins > coins);
            if (payout == 25 || payout == 26)
            {
                EXPECT_TRUE(gemsPaid);
            }
            // Payout 1 stores DRAW_POLL_SIZE - 1, payout 26 stores DRAW_POLL_SIZE - 26, and payout
            // 27 is back at DRAW_POLL_SIZE - 1.
            const int cap = payout <= 26 ? TimedRewardedAdController::DRAW_POLL_SIZE - payout
                                         : TimedRewardedAdController::DRAW_POLL_SIZE - 1;
            EXPECT_EQ(record().lastDailyRewardPercentageCap, cap);
            EXPECT_FALSE(timed->isDailyRewardAvailable);
        }
    }
    EXPECT_EQ(Reloaded().lastDailyRewardPercentageCap, TimedRewardedAdController::DRAW_POLL_SIZE - 1);
}

} // namespace
