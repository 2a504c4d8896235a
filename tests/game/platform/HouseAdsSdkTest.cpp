// The local house-ad SDK: loads after a delay, failures at the settings' rates, the card's callbacks in
// order.
#include "game/platform/HouseAdsSdk.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/platform/HouseAdCard.h"
#include "game/platform/HouseRewardedAd.h"

#include "game/platform/HouseAdRecorder.h"
#include "support/EngineTest.h"

#include <memory>

namespace
{
using Events = std::vector<std::string>;

// Sets up an SDK with an ad and records what the ad raises, while the tests move time on in frames
// of a tenth of a second.
class HouseAdsSdkTest : public testing_support::EngineTest
{
protected:
    static constexpr float k_Frame = 0.1f;

    void Run(float seconds) { Step(static_cast<int>(seconds / k_Frame + 0.5f), k_Frame); }

    // Each call replaces the SDK held by the fixture. The recorder is attached before the ad is
    // handed out, so not even an event raised at once is missed, and the fixed seed makes chance
    // failures repeat from run to run.
    std::shared_ptr<RewardedAd> NewAd(HouseAdSettings settings = {}, uint32_t seed = 1)
    {
        m_Sdk = std::make_shared<HouseAdsSdk>(settings, seed);
        std::shared_ptr<RewardedAd> ad = m_Sdk->CreateRewardedAd("unit-1");
        m_Recorder.Attach(*ad);
        return ad;
    }

    // Runs two frames past the load delay, so the load has ended on return. With a load failure
    // rate above 0 it may have ended in a failure.
    std::shared_ptr<RewardedAd> LoadedAd(HouseAdSettings settings = {})
    {
        std::shared_ptr<RewardedAd> ad = NewAd(settings);
        ad->Load(AdRequest{}.AddExtra("npa", "1"));
        Run(settings.loadSeconds + 0.2f);
        return ad;
    }

    // Returns void because ASSERT_NE needs that. A failed assertion leaves only this helper, and
    // the calling test goes on.
    static void PressClose()
    {
        ASSERT_NE(HouseAdCard::current(), nullptr);
        HouseAdCard::current()
            ->gameObject()
            .Find("Safe/CloseButton")
            ->GetComponent<engine::Button>()
            ->Press();
    }

    std::shared_ptr<HouseAdsSdk> m_Sdk;
    HouseAdRecorder m_Recorder;
};

TEST_F(HouseAdsSdkTest, InitializationCompletesOnTheNextFrame)
{
    m_Sdk = std::make_shared<HouseAdsSdk>(HouseAdSettings{}, 1);
    int completions = 0;
    m_Sdk->Initialize([&completions](const std::string&) { ++completions; });
    // The completion must not come from inside Initialize itself.
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(m_Sdk->isInitialized());
}

TEST_F(HouseAdsSdkTest, ALoadCompletesAfterTheSettingsDelay)
{
    HouseAdSettings settings;
    settings.loadSeconds = 2.0f;
    std::shared_ptr<RewardedAd> ad = NewAd(settings);
    ad->Load(AdRequest{}.AddExtra("npa", "1"));
    EXPECT_EQ(ad->MediationAdapterClassName(), "");
    // The two runs end at 1.8 and 2.2 seconds, two frames either side of the 2 second delay, so
    // small errors in the summed time can't tip either check.
    Run(1.8f);
    EXPECT_TRUE(m_Recorder.events.empty());
    Run(0.4f);
    EXPECT_EQ(m_Recorder.events, Events{"loaded"});
    EXPECT_EQ(ad->MediationAdapterClassName(), HouseAdsSdk::k_AdapterClassName);
    auto& house = static_cast<HouseRewardedAd&>(*ad);
    EXPECT_EQ(house.request().extras.at("npa"), "1");
    EXPECT_TRUE(house.subject().has_value());
}

TEST_F(HouseAdsSdkTest, LoadsFailAtTheSettingsRate)
{
    // A failure rate with the fewest and most failures accepted in 100 loads. Rates 0 and 1 leave
    // nothing to chance. At 0.5 about 50 are expected with a standard deviation of 5, so 30 to 70
    // allows four deviations each way.
    struct Case
    {
        float rate;
        int minimum;
        int maximum;
    };
    for (const Case& tested : {Case{0.0f, 0, 0}, Case{1.0f, 100, 100}, Case{0.5f, 30, 70}})
    {
        HouseAdSettings settings;
        settings.loadFailureRate = tested.rate;
        settings.loadSeconds = 0.0f;
        // One SDK serves the 100 ads, so their outcomes come from one seeded sequence. A new SDK
        // with the same seed for each ad would repeat the first outcome.
        m_Sdk = std::make_shared<HouseAdsSdk>(settings, 7);
        int failures = 0;
        std::vector<std::shared_ptr<RewardedAd>> ads;
        for (int i = 0; i < 100; ++i)
        {
            ads.push_back(m_Sdk->CreateRewardedAd("unit"));
            ads.back()->callbacks.onFailedToLoad = [&failures](const AdError&) { ++failures; };
            ads.back()->Load(AdRequest{});
        }
        Step(2);
        EXPECT_GE(failures, tested.minimum) << "rate " << tested.rate;
        EXPECT_LE(failures, tested.maximum) << "rate " << tested.rate;
    }
}

TEST_F(HouseAdsSdkTest, TheCardRaisesTheCallbacksInOrder)
{
    HouseAdSettings settings;
    settings.countdownSeconds = 3.0f;
    std::shared_ptr<RewardedAd> ad = LoadedAd(settings);
    ad->Show();
    // The opening is raised within Show, whereas impression and paid wait for the card's first
    // frame.
    EXPECT_EQ(m_Recorder.events, (Events{"loaded", "opening"}));
    Step();
    EXPECT_EQ(m_Recorder.events, (Events{"loaded", "opening", "impression", "paid"}));
    // Stops short of the 3 second countdown; the 0.3 seconds that follow carry it past the end.
    Run(2.8f);
    EXPECT_EQ(m_Recorder.events.size(), 4u);
    Run(0.3f);
    EXPECT_EQ(m_Recorder.events, (Events{"loaded", "opening", "impression", "paid", "earned"}));
    EXPECT_EQ(m_Recorder.reward.type, HouseRewardedAd::k_RewardType);
    EXPECT_EQ(m_Recorder.reward.amount, HouseRewardedAd::k_RewardAmount);
    PressClose();
    // The close is reported during the press, before a frame has passed; the card itself is
    // checked only after the Step.
    EXPECT_EQ(m_Recorder.events, (Events{"loaded", "opening", "impression", "paid", "earned", "closed"}));
    Step();
    EXPECT_EQ(HouseAdCard::current(), nullptr);
}

TEST_F(HouseAdsSdkTest, ClosingEarlyEarnsNothing)
{
    std::shared_ptr<RewardedAd> ad = LoadedAd();
    ad->Show();
    Run(2.0f);
    PressClose();
    // Goes on long after the close, so a countdown that was still running would show up as an
    // earned reward.
    Run(10.0f);
    EXPECT_EQ(m_Recorder.events, (Events{"loaded", "opening", "impression", "paid", "closed"}));
}

TEST_F(HouseAdsSdkTest, TheCountdownRunsWhileTheGameIsFrozen)
{
    std::shared_ptr<RewardedAd> ad = LoadedAd();
    // Stopped only after the load, so the frozen clock bears on the countdown alone. Reaching the
    // reward shows that the card counts unscaled time.
    engine::Time::SetTimeScale(0.0f);
    ad->Show();
    Run(HouseAdSettings{}.countdownSeconds + 0.5f);
    // The scale is global, so it is put back before the check.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(m_Recorder.events.back(), "earned");
}

TEST_F(HouseAdsSdkTest, ShowsFailAtTheSettingsRate)
{
    HouseAdSettings settings;
    settings.showFailureRate = 1.0f;
    std::shared_ptr<RewardedAd> ad = LoadedAd(settings);
    ad->Show();
    EXPECT_EQ(m_Recorder.events, (Events{"loaded", "failed to show"}));
    EXPECT_EQ(m_Recorder.error.code, HouseRewardedAd::k_ShowFailed);
    EXPECT_EQ(HouseAdCard::current(), nullptr);
}

TEST_F(HouseAdsSdkTest, AnAdShowsOnlyWhenLoadedAndOnlyOnce)
{
    std::shared_ptr<RewardedAd> early = NewAd();
    early->Show();
    EXPECT_EQ(m_Recorder.events, Events{"failed to show"});
    EXPECT_EQ(m_Recorder.error.code, HouseRewardedAd::k_NotReady);

    // Assigned in place: the first ad's callbacks still point here, but that ad was never loaded
    // and adds nothing to the new record.
    m_Recorder = HouseAdRecorder{};
    std::shared_ptr<RewardedAd> ad = LoadedAd();
    ad->Show();
    // The first card is still open here. The second call gives a failure and no second opening.
    ad->Show();
    EXPECT_EQ(m_Recorder.events, (Events{"loaded", "opening", "failed to show"}));
}

TEST_F(HouseAdsSdkTest, ADestroyedAdRaisesNothingMore)
{
    std::shared_ptr<RewardedAd> ad = NewAd();
    ad->Load(AdRequest{});
    // The load is still pending, and it must end silently, neither loaded nor failed.
    ad->Destroy();
    Run(5.0f);
    EXPECT_TRUE(m_Recorder.events.empty());
}

TEST_F(HouseAdsSdkTest, ACardDestroyedFromOutsideStillReportsTheClose)
{
    std::shared_ptr<RewardedAd> ad = LoadedAd();
    ad->Show();
    Step();
    // Goes round the close button. The close must still be reported, and the count below makes
    // sure it comes once.
    engine::Destroy(&HouseAdCard::current()->gameObject());
    Step();
    EXPECT_EQ(m_Recorder.events.back(), "closed");
    EXPECT_EQ(std::count(m_Recorder.events.begin(), m_Recorder.events.end(), "closed"), 1);
}

TEST_F(HouseAdsSdkTest, TheConsentOptionsAreKept)
{
    m_Sdk = std::make_shared<HouseAdsSdk>(HouseAdSettings{}, 1);
    m_Sdk->SetRequestConfiguration({true, true, {"DEVICE"}});
    m_Sdk->SetConsentNetworkAgeRestrictedUser(true);
    // The opposite of the value above, so mixing up the two flags would be noticed.
    m_Sdk->SetPrivacyLawConsentRequired(false);
    EXPECT_TRUE(m_Sdk->requestConfiguration().tagForChildDirectedTreatment);
    EXPECT_EQ(m_Sdk->requestConfiguration().testDeviceIds, std::vector<std::string>{"DEVICE"});
    EXPECT_TRUE(m_Sdk->ageRestrictedUser());
    EXPECT_FALSE(m_Sdk->privacyLawConsentRequired());
    const MediationExtras extras = m_Sdk->CreatePopupNetworkExtras(false, false);
    EXPECT_FALSE(extras.options.at("prePopup"));
    EXPECT_FALSE(extras.options.at("postPopup"));
}
} // namespace
