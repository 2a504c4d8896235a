// The ads start-up: consent, the SDK's configuration, the request every load carries, the master switch.
#include "game/ads/AdsFixture.h"
#include "game/persistence/PlayerPrivacySettings.h"

namespace
{
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AdsGeneralManagerTest : public AdsFixture
{
};

TEST_F(AdsGeneralManagerTest, StartsAsAServiceDirectedAtChildren)
{
    // Set before Initialize, which hands the list on to the SDK.
    m_General->developerDeviceCollection = {"TEST-DEVICE-1", "TEST-DEVICE-2"};
    m_General->Initialize();
    // The start-up has not been completed and no frame has run, so everything checked below is set
    // within Initialize itself.
    EXPECT_EQ(m_Sdk->initializeCount, 1);
    EXPECT_TRUE(m_Sdk->configuration.tagForChildDirectedTreatment);
    EXPECT_TRUE(m_Sdk->configuration.tagForUnderAgeOfConsent);
    EXPECT_EQ(m_Sdk->configuration.testDeviceIds, m_General->developerDeviceCollection);
    EXPECT_TRUE(m_Sdk->pauseAppWhileFullScreenAd);
    EXPECT_FALSE(m_Sdk->privacyLawConsentRequired);
    EXPECT_TRUE(m_Sdk->consentNetworkInitialized);
    EXPECT_FALSE(m_Sdk->userConsent);
    EXPECT_TRUE(m_Sdk->ageRestrictedUser);
    ASSERT_TRUE(MediationExtrasUtils::Extras().has_value());
    // at() throws on a missing key, so both options have to be present as well as false.
    EXPECT_EQ(MediationExtrasUtils::Extras()->options.at("prePopup"), false);
    EXPECT_EQ(MediationExtrasUtils::Extras()->options.at("postPopup"), false);
}

TEST_F(AdsGeneralManagerTest, TheConsentDoesNotDependOnTheStoredSettings)
{
    // Stores the permissive answers, "0" and accepted terms, to show that the child and consent
    // flags stay the same.
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("0");
    PlayerPrivacySettings::SetTermsAccepted(true);
    m_General->Initialize();
    EXPECT_TRUE(m_Sdk->configuration.tagForChildDirectedTreatment);
    EXPECT_TRUE(m_Sdk->configuration.tagForUnderAgeOfConsent);
    EXPECT_FALSE(m_Sdk->userConsent);
}

TEST_F(AdsGeneralManagerTest, StartsOnce)
{
    m_General->Initialize();
    // The repeated calls cover both states: this one comes while the start-up is pending, the last
    // one after it has completed.
    m_General->Initialize();
    Step();
    m_Sdk->CompleteInitialization();
    m_General->Initialize();
    EXPECT_EQ(m_Sdk->initializeCount, 1);
    EXPECT_TRUE(m_General->IsInitialized());
}

TEST_F(AdsGeneralManagerTest, TheCompletionPreparesTheRewardedUnits)
{
    engine::LogCapture log;
    m_General->Initialize();
    // Initialize alone leaves the rewarded manager unprepared; the SDK's completion is what
    // prepares it.
    EXPECT_FALSE(m_Rewarded->IsInitialized());
    m_Sdk->CompleteInitialization();
    EXPECT_TRUE(m_General->IsInitialized());
    EXPECT_TRUE(m_Rewarded->IsInitialized());
    const RewardedData& data = m_Rewarded->adDataCollection[RewardedType::Type1];
    EXPECT_EQ(data.usedAdUnitId, data.androidAdUnitId);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Ads Manager Initialized\n \n"));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Info,
        "Rewarded Unit Data:\nRewarded Type = Type1\nUsed Unit Id = " + data.usedAdUnitId + "\n \n"));
}

TEST_F(AdsGeneralManagerTest, ThePoolStartsOneSecondAfterTheSdkIsReady)
{
    engine::LogCapture log;
    m_General->Initialize();
    // Three seconds without a completion start no load, so the delay counts from the completion
    // and not from Initialize.
    Run(3.0f);
    EXPECT_TRUE(m_Sdk->ads.empty());
    m_Sdk->CompleteInitialization();
    // The two runs lie on either side of the delay, ending 0.2 s before it and 0.2 s after it.
    Run(AdsGeneralManager::k_PoolStartDelay - 0.2f);
    EXPECT_TRUE(m_Sdk->ads.empty());
    EXPECT_FALSE(log.Contains("Rewarded Pool Filled"));
    Run(0.4f);
    // The message below is logged when only the first load has been asked for and none answered,
    // so it marks the start of filling.
    EXPECT_EQ(m_Sdk->ads.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rewarded Pool Filled\n \n"));
}

TEST_F(AdsGeneralManagerTest, EveryLoadCarriesTheNonPersonalisedSettingOfItsMoment)
{
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("1");
    // The setting is stored before the pool starts, so its first load already carries it.
    StartPool();
    EXPECT_EQ(m_Sdk->latest().request.extras.at("npa"), "1");
    ASSERT_EQ(m_Sdk->latest().request.mediationExtras.size(), 1u);
    EXPECT_EQ(m_Sdk->latest().request.mediationExtras[0].network, "FakePopupNetwork");
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("0");
    // A success makes the pool ask for another ad. That request must carry the new value, so the
    // setting is read for each load and not kept from the start.
    m_Sdk->Succeed(m_Sdk->latest());
    Run(0.2f);
    EXPECT_EQ(m_Sdk->latest().request.extras.at("npa"), "0");
}

TEST_F(AdsGeneralManagerTest, AFreshInstallationAsksWithTheStoredDefault)
{
    // Needs no Initialize: the request is built directly, with no setting stored by the test.
    EXPECT_EQ(m_General->CreateAdRequest().extras.at("npa"), "0");
}

TEST_F(AdsGeneralManagerTest, WithShowAdsOffNothingStarts)
{
    m_General->showAds = false;
    m_General->Initialize();
    // A minute is far beyond the pool's start delay, so a start that was merely late would show
    // up.
    Run(60.0f);
    EXPECT_EQ(m_Sdk->initializeCount, 0);
    EXPECT_FALSE(MediationExtrasUtils::isInitialized());
    EXPECT_FALSE(m_General->IsInitialized());
    EXPECT_TRUE(m_Sdk->ads.empty());
    EXPECT_FALSE(m_Rewarded->isAdLoaded(RewardedType::Type1));
    // With no ad to show, the answer is a null pointer.
    EXPECT_EQ(m_Rewarded->ShowAd(RewardedType::Type1), nullptr);
}
} // namespace
