// The rewarded pool over a fake SDK: filling, taking ads, one load at a time, the back-off after failures.
#include "game/ads/AdsFixture.h"

namespace
{
// Adds nothing to AdsFixture; a type of its own gives these tests their own suite name.
class AdsRewardedPoolTest : public AdsFixture
{
};

TEST_F(AdsRewardedPoolTest, PoolIsEmptyUntilTheFirstLoadCompletes)
{
    StartPool();
    EXPECT_FALSE(m_Rewarded->isAdLoaded(RewardedType::Type1));
    // One load has to be waiting here, because latest() reads the back of the SDK's list and that
    // list must not be empty.
    ASSERT_EQ(m_Sdk->Pending(), 1);
    m_Sdk->Succeed(m_Sdk->latest());
    EXPECT_FALSE(m_Rewarded->isAdLoaded(RewardedType::Type1)); // pushed by the routine, on the next frame
    Step();
    EXPECT_TRUE(m_Rewarded->isAdLoaded(RewardedType::Type1));
}

TEST_F(AdsRewardedPoolTest, FillsToTwoThenOnlyLooksEveryFiveSeconds)
{
    engine::LogCapture log;
    StartPool();
    FillPool(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Type1 Rewarded Pool Status: 1\n \n"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Type1 Rewarded Pool Status: 2\n \n"));
    // Twenty more seconds without a third ad show that a full pool starts no further load.
    Run(20.0f);
    EXPECT_EQ(m_Sdk->ads.size(), 2u);
    EXPECT_EQ(m_Rewarded->PoolSize(RewardedType::Type1), 2);
    EXPECT_EQ(m_Sdk->ads[0]->adUnitId, m_Rewarded->adDataCollection[RewardedType::Type1].usedAdUnitId);
}

// Takes the pool from 2 to 0 within one frame: the first call leaves 1, the second leaves 0, and
// the third finds nothing, returns null and logs the warning. No load can refill it in between, as
// no frame runs.
TEST_F(AdsRewardedPoolTest, TwoPressesShowTwoDifferentAdsAndAThirdGetsNone)
{
    StartPool();
    FillPool(2);
    engine::LogCapture log;
    const auto first = m_Rewarded->ShowAd(RewardedType::Type1);
    const auto second = m_Rewarded->ShowAd(RewardedType::Type1);
    const auto third = m_Rewarded->ShowAd(RewardedType::Type1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->ad, second->ad);
    EXPECT_EQ(static_cast<FakeRewardedAd&>(*first->ad).showCount, 1);
    EXPECT_EQ(static_cast<FakeRewardedAd&>(*second->ad).showCount, 1);
    // The newest ad is shown first.
    EXPECT_EQ(first->ad, m_Sdk->ads[1]);
    EXPECT_EQ(third, nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "Type1 Rewarded Ad Show Called\nRewarded Pool Status: 1\n \n"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "Type1 Rewarded Ad Show Called\nRewarded Pool Status: 0\n \n"));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "Type1 Not Available:\nPlease try again later or tell the developers to preload it faster\n \n"));
}

TEST_F(AdsRewardedPoolTest, AShownAdIsReplacedAtTheNextLook)
{
    StartPool();
    FillPool(2);
    m_Rewarded->ShowAd(RewardedType::Type1);
    // The extra 0.2 seconds carry the run past the next look, which finds one ad where two are
    // wanted. The third load stays pending because the test doesn't answer it.
    Run(m_Rewarded->checkPoolFrequency + 0.2f);
    EXPECT_EQ(m_Sdk->Pending(), 1);
    EXPECT_EQ(m_Sdk->ads.size(), 3u);
}

TEST_F(AdsRewardedPoolTest, OnlyOneLoadIsInFlight)
{
    StartPool();
    // The load is left unanswered, so a pool that didn't count its loads would start another at a
    // later look. After the success below, the second load is left hanging in the same way.
    Run(30.0f);
    EXPECT_EQ(m_Sdk->ads.size(), 1u);
    EXPECT_EQ(m_Rewarded->LoadsInFlight(), 1);
    m_Sdk->Succeed(m_Sdk->latest());
    Run(30.0f);
    EXPECT_EQ(m_Sdk->ads.size(), 2u);
    EXPECT_EQ(m_Rewarded->LoadsInFlight(), 1);
}

TEST_F(AdsRewardedPoolTest, TwoFailuresPauseLoadingForThirtySeconds)
{
    StartPool();
    m_Sdk->Fail(m_Sdk->latest());
    // A single failure is retried almost at once: the second ad exists after 0.2 seconds.
    Run(0.2f);
    ASSERT_EQ(m_Sdk->ads.size(), 2u);
    m_Sdk->Fail(m_Sdk->latest());
    // Stops half a second before the pause ends; the one-second run below then ends half a second
    // after it, so the third load is pinned to that window.
    Run(m_Rewarded->resetFailedToLoadCounterTime - 0.5f);
    EXPECT_EQ(m_Sdk->ads.size(), 2u);
    EXPECT_EQ(m_Sdk->Pending(), 0);
    Run(1.0f);
    EXPECT_EQ(m_Sdk->ads.size(), 3u);
    EXPECT_EQ(m_Sdk->Pending(), 1);
}

TEST_F(AdsRewardedPoolTest, SuccessesDoNotResetTheFailureCount)
{
    StartPool();
    m_Sdk->Fail(m_Sdk->latest());
    Run(0.2f);
    m_Sdk->Fail(m_Sdk->latest());
    Run(m_Rewarded->resetFailedToLoadCounterTime + 0.5f);
    // After the pause: one failure, one success, one failure: the second failure pauses again.
    m_Sdk->Fail(m_Sdk->latest());
    Run(0.2f);
    m_Sdk->Succeed(m_Sdk->latest());
    Run(0.2f);
    m_Sdk->Fail(m_Sdk->latest());
    // Five loads have been started by now: the first two failed before the pause, then came a
    // failure, a success and a failure. Had the success cleared the count, a sixth would start at
    // once instead of after the new pause.
    const size_t loads = m_Sdk->ads.size();
    Run(m_Rewarded->resetFailedToLoadCounterTime - 1.0f);
    EXPECT_EQ(m_Sdk->ads.size(), loads);
    Run(1.5f);
    EXPECT_EQ(m_Sdk->ads.size(), loads + 1);
}

TEST_F(AdsRewardedPoolTest, AFailedLoadDropsItsAd)
{
    StartPool();
    // The reference outlives later growth of the SDK's list, because the list holds shared
    // pointers and the ads themselves don't move.
    FakeRewardedAd& ad = m_Sdk->latest();
    m_Sdk->Fail(ad);
    Run(0.2f);
    EXPECT_EQ(m_Rewarded->PoolSize(RewardedType::Type1), 0);
    EXPECT_EQ(m_Sdk->ads[0].use_count(), 1); // only the test still holds it
}

TEST_F(AdsRewardedPoolTest, LoadsWaitForTheNetwork)
{
    // Goes before StartPool(), so the pool's first look already finds no network.
    SetConnected(false);
    StartPool();
    Run(10.0f);
    EXPECT_TRUE(m_Sdk->ads.empty());
    SetConnected(true);
    Run(ConnectionStatusManager::failedCheckWait() + 0.5f);
    EXPECT_EQ(m_Sdk->ads.size(), 1u);
}

TEST_F(AdsRewardedPoolTest, PooledAdsStayAvailableWhenLoadsFailLater)
{
    StartPool();
    FillPool(1);
    // With one ad pooled, the load for the second place is the latest. Failing it and its retry
    // starts the pause, during which the pooled ad must still be on offer.
    m_Sdk->Fail(m_Sdk->latest());
    Run(0.2f);
    m_Sdk->Fail(m_Sdk->latest());
    Run(5.0f);
    EXPECT_TRUE(m_Rewarded->isAdLoaded(RewardedType::Type1));
}

TEST_F(AdsRewardedPoolTest, DestroyingTheManagerDropsThePooledAds)
{
    StartPool();
    FillPool(2);
    engine::Destroy(&m_Rewarded->gameObject());
    // Destruction takes effect with the frame. The fake SDK shares ownership of its ads, so their
    // flags can be read after the manager is gone.
    Step();
    EXPECT_TRUE(m_Sdk->ads[0]->destroyed);
    EXPECT_TRUE(m_Sdk->ads[1]->destroyed);
}

TEST_F(AdsRewardedPoolTest, NothingIsLoadedBeforeTheSdkIsReady)
{
    // The fake keeps the completion callback and the test doesn't call CompleteInitialization(),
    // so initialisation stays unfinished for the whole minute.
    m_General->Initialize();
    Run(60.0f);
    EXPECT_TRUE(m_Sdk->ads.empty());
    EXPECT_FALSE(m_Rewarded->isAdLoaded(RewardedType::Type1));
    EXPECT_EQ(m_Rewarded->ShowAd(RewardedType::Type1), nullptr);
}
} // namespace
