// The house ads in the shipped main scene over the shipped content and settings: the pool fills, a watched
// ad earns its reward once, an early close earns nothing, and the settings' failure rates and master switch.
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsGeneralManager.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/ads/MediationConsentUtils.h"
#include "game/ads/MediationExtrasUtils.h"
#include "game/persistence/PlayerPrivacySettings.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/platform/HouseAdCard.h"
#include "game/platform/HouseAdsSdk.h"
#include "game/platform/HouseRewardedAd.h"
#include "game/platform/LocalCloudAnalyticsService.h"
#include "game/services/analytics/CloudAnalyticsManager.h"

#include "game/autoplay/MainSceneFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Runs the real main scene, so timing comes from the settings and the scene's own components
// instead of from a fake. User settings are written to a file before the scene loads and taken
// away again after the test.
class HouseAdFlowTest : public MainSceneFixture
{
protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        // Both utilities keep static state, which would otherwise carry over from an earlier test
        // in the same process.
        MediationExtrasUtils::Reset();
        MediationConsentUtils::Reset();
    }

    void TearDown() override
    {
        // The file goes before the reload, so the overrides of one test don't reach the next.
        // Removing a file that doesn't exist is no error.
        std::filesystem::remove(engine::Settings::userFilePath());
        engine::Settings::Reload();
        MainSceneFixture::TearDown();
    }

    // Overrides settings for the current test; the callers do so before LoadMain(). The temporary
    // stream closes at the end of its statement, so the file is complete when Reload() reads it.
    static void WriteUserSettings(const std::string& json)
    {
        std::filesystem::create_directories(engine::Application::configPath());
        std::ofstream(engine::Settings::userFilePath()) << json;
        engine::Settings::Reload();
    }

    // Adding a half before the cast rounds to the nearest frame: a quotient of 119.99 gives 120
    // frames, where plain truncation would give 119.
    void Run(float seconds) { Step(static_cast<int>(seconds / k_Frame + 0.5f), k_Frame); }

    static AdsRewardedManager& rewarded() { return *AdsRewardedManager::Instance(); }
    static int PoolSize() { return rewarded().PoolSize(RewardedType::Type1); }

    // Loads the main scene and waits for the pool to hold two ads.
    void FillPool()
    {
        ASSERT_NE(LoadMain(), nullptr);
        // Gives up after 600 frames, so a pool that doesn't fill fails the assertion below instead
        // of hanging the test.
        for (int frame = 0; frame < 600 && PoolSize() < 2; ++frame)
        {
            Step(1, k_Frame);
        }
        ASSERT_EQ(PoolSize(), 2);
    }

    // Presses the button of the card on screen, as a player would. It returns void because the
    // ASSERT macros need that.
    static void PressClose()
    {
        HouseAdCard* card = HouseAdCard::current();
        ASSERT_NE(card, nullptr);
        card->gameObject().Find("Safe/CloseButton")->GetComponent<engine::Button>()->Press();
    }

    // The callbacks logged for Type1, by name, in order.
    static std::vector<std::string> Callbacks(const engine::LogCapture& log)
    {
        std::vector<std::string> names;
        for (const auto& line : log.Lines())
        {
            for (const char* name : {"Opening", "Record Impression", "Paid Event", "User Earned", "Closed"})
            {
                // rfind() with position 0 tests just the start of the message. The colon ends the
                // name, so a message can't match two names, and load messages and show failures
                // are left out.
                if (line.message.rfind(std::string("Type1 Rewarded ") + name + ":", 0) == 0)
                {
                    names.emplace_back(name);
                }
            }
        }
        return names;
    }

    static int Count(const engine::LogCapture& log, const std::string& fragment)
    {
        int count = 0;
        for (const auto& line : log.Lines())
        {
            // A line counts once, however often the fragment occurs in it.
            count += line.message.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(HouseAdFlowTest, TheMainSceneStartsTheHouseAdsForChildrenAndFillsThePool)
{
    // Set before the scene loads, since the ads' requests are made while the pool fills and have
    // to carry the choice. It returns as the "npa" extra checked at the end.
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("1");
    FillPool();
    AdsGeneralManager& general = *AdsGeneralManager::Instance();
    EXPECT_TRUE(general.showAds);
    EXPECT_TRUE(general.IsInitialized());
    auto* house = dynamic_cast<HouseAdsSdk*>(&general.sdk());
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->requestConfiguration().tagForChildDirectedTreatment);
    EXPECT_TRUE(house->requestConfiguration().tagForUnderAgeOfConsent);
    EXPECT_FALSE(house->userConsent());
    EXPECT_TRUE(house->ageRestrictedUser());
    EXPECT_EQ(house->requestConfiguration().testDeviceIds,
              engine::Settings::GetStringList("adsTestDeviceIds"));
    EXPECT_EQ(rewarded().adDataCollection[RewardedType::Type1].usedAdUnitId,
              engine::Settings::GetString("rewardedAdUnitIdAndroid"));
    const auto record = rewarded().ShowAd(RewardedType::Type1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(static_cast<HouseRewardedAd&>(*record->ad).request().extras.at("npa"), "1");
}

// Each answer "no" is one "ad_unavailability" event of the cloud analytics service in the parent's log.
TEST_F(HouseAdFlowTest, AnEmptyPoolIsReportedToTheCloudAnalytics)
{
    ASSERT_NE(LoadMain(), nullptr);
    ASSERT_TRUE(CloudAnalyticsManager::Instance()->IsInitialized());
    // No frames have been run since loading, so the pool is still empty and both questions below
    // are answered "no".
    ASSERT_EQ(PoolSize(), 0);
    EXPECT_FALSE(rewarded().isAdLoaded(RewardedType::Type1));
    EXPECT_FALSE(rewarded().isAdLoaded(RewardedType::Type1));
    std::ifstream file(AnalyticsEventLog::filePath());
    int reports = 0;
    // The log holds one JSON object on each line. Events of other names may be among them and are
    // passed over.
    for (std::string line; std::getline(file, line);)
    {
        const engine::Json entry = engine::Json::parse(line);
        if (entry.value("event", "") == "ad_unavailability")
        {
            EXPECT_EQ(entry.at("parameters").at(LocalCloudAnalyticsService::ParameterAdFormat), "rewarded");
            ++reports;
        }
    }
    EXPECT_EQ(reports, 2);
}

TEST_F(HouseAdFlowTest, AWatchedAdEarnsItsRewardOnce)
{
    FillPool();
    engine::LogCapture log;
    const auto record = rewarded().ShowAd(RewardedType::Type1);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(HouseAdCard::current(), nullptr);
    // The card opens and reports Opening inside ShowAd() itself, before another frame has run.
    EXPECT_EQ(record->status, RewardedAdStatus::Opening);
    Step(1, k_Frame);
    EXPECT_FALSE(IsFinalStatus(record->status));
    // Runs just past the countdown, at whose end the reward is granted while the card is still
    // open.
    Run(HouseAdSettings::FromSettings().countdownSeconds + 0.2f);
    EXPECT_EQ(record->status, RewardedAdStatus::UserEarnedReward);
    EXPECT_EQ(record->rewardType, HouseRewardedAd::k_RewardType);
    PressClose();
    // The card needs a frame to go away after the press. The Closed callback is logged, yet the
    // status keeps the reward.
    Step(1, k_Frame);
    EXPECT_EQ(HouseAdCard::current(), nullptr);
    EXPECT_EQ(record->status, RewardedAdStatus::UserEarnedReward);
    EXPECT_EQ(Callbacks(log), (std::vector<std::string>{"Opening", "Record Impression", "Paid Event",
                                                        "User Earned", "Closed"}));
    // The shown ad left the pool; the routine loads its replacement.
    EXPECT_EQ(PoolSize(), 1);
}

TEST_F(HouseAdFlowTest, ClosingEarlyGivesNoReward)
{
    FillPool();
    const auto record = rewarded().ShowAd(RewardedType::Type1);
    ASSERT_NE(record, nullptr);
    // Must stay shorter than the countdown, or the reward would be earned before the close.
    Run(2.0f);
    PressClose();
    // The longer wait after the close shows that no reward arrives late.
    Run(10.0f);
    EXPECT_EQ(record->status, RewardedAdStatus::Closed);
    EXPECT_EQ(record->rewardType, "");
}

TEST_F(HouseAdFlowTest, FailingLoadsBackOffForThirtySeconds)
{
    WriteUserSettings(R"({"houseAdLoadFailureRate": 1.0})");
    engine::LogCapture log;
    ASSERT_NE(LoadMain(), nullptr);
    const float load = HouseAdSettings::FromSettings().loadSeconds;
    const float pause = rewarded().resetFailedToLoadCounterTime;
    auto failures = [&log] { return Count(log, "Type1 Rewarded Failed to Load:"); };
    // Two loads fail one after the other, then the routine pauses.
    Run(AdsGeneralManager::k_PoolStartDelay + 2.0f * load + 0.5f);
    EXPECT_EQ(failures(), 2);
    Run(pause - 1.0f);
    EXPECT_EQ(failures(), 2);
    // After the pause two more tries, then the next pause.
    Run(1.0f + 2.0f * load);
    EXPECT_EQ(failures(), 4);
    Run(pause - 1.0f);
    EXPECT_EQ(failures(), 4);
    EXPECT_FALSE(rewarded().isAdLoaded(RewardedType::Type1));
}

TEST_F(HouseAdFlowTest, AFailedShowEndsTheWaitWithoutACard)
{
    // Just the show fails; loads still succeed, so the pool can fill first.
    WriteUserSettings(R"({"houseAdShowFailureRate": 1.0})");
    FillPool();
    const auto record = rewarded().ShowAd(RewardedType::Type1);
    ASSERT_NE(record, nullptr);
    // The failure is reported during ShowAd(), so the caller gets a record that is already final
    // instead of null, and has nothing to wait for.
    EXPECT_EQ(record->status, RewardedAdStatus::ShowFailed);
    EXPECT_EQ(record->ad, nullptr);
    EXPECT_EQ(HouseAdCard::current(), nullptr);
}

TEST_F(HouseAdFlowTest, WithShowAdsOffTheSubsystemStaysIdle)
{
    WriteUserSettings(R"({"showAds": false})");
    engine::LogCapture log;
    ASSERT_NE(LoadMain(), nullptr);
    // Leaves ample time for a start that must not happen. The pool's methods still have to answer,
    // with false and null.
    Run(10.0f);
    EXPECT_FALSE(AdsGeneralManager::Instance()->IsInitialized());
    EXPECT_FALSE(log.Contains("Ads Manager Initialized"));
    EXPECT_FALSE(rewarded().isAdLoaded(RewardedType::Type1));
    EXPECT_EQ(rewarded().ShowAd(RewardedType::Type1), nullptr);
    EXPECT_EQ(HouseAdCard::current(), nullptr);
}
} // namespace
