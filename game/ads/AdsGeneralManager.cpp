/*
 * Runs the ads start-up in order: privacy set-up, request configuration, then the SDK itself. The
 * SDK's answer sets m_Initialized and prepares the rewarded manager, while a coroutine polls that
 * flag and starts the pool after a delay. The same SDK object is handed to the rewarded manager
 * through sdk().
 */
#include "game/ads/AdsGeneralManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/ads/MediationConsentUtils.h"
#include "game/ads/MediationExtrasUtils.h"
#include "game/persistence/PlayerPrivacySettings.h"
#include "game/platform/HouseAdsSdk.h"

void AdsGeneralManager::OnSingletonAwake()
{
    showAds = engine::Settings::GetBool("showAds", false);
    developerDeviceCollection = engine::Settings::GetStringList("adsTestDeviceIds");
}

// The first caller creates the fallback SDK, which is then kept, so SetSdk has to come before any
// use of this.
AdsSdk& AdsGeneralManager::sdk()
{
    if (!m_Sdk)
    {
        m_Sdk = HouseAdsSdk::FromSettings();
    }
    return *m_Sdk;
}

void AdsGeneralManager::Initialize()
{
    // A call while the SDK is still starting does nothing either: it starts once per process.
    if (!showAds || m_Initialized || m_Started)
    {
        return;
    }
    m_Started = true;
    AdsSdk& ads = sdk();
    // Both consent set-ups and the request configuration come before ads.Initialize, so they are
    // in place when the SDK starts.
    MediationExtrasUtils::Initialize(ads);
    MediationConsentUtils::Initialize(ads);
    ads.SetPauseAppWhileFullScreenAd(true);
    ads.SetRequestConfiguration(AdRequestConfiguration{
        .tagForChildDirectedTreatment = true,
        .tagForUnderAgeOfConsent = true,
        .testDeviceIds = developerDeviceCollection,
    });
    // The callback reaches the manager through a Ref and tests it, so an answer that finds no
    // manager is dropped.
    engine::Ref<AdsGeneralManager> self(this);
    ads.Initialize(
        [self](const std::string& status)
        {
            if (AdsGeneralManager* manager = self.Get())
            {
                manager->OnAdsInitialization(status);
            }
        });
    // It does not matter whether the SDK has already answered by now: the coroutine polls the flag
    // and would find it set.
    StartCoroutine(StartPoolWhenReady());
}

void AdsGeneralManager::OnAdsInitialization(const std::string&)
{
    m_Initialized = true;
    engine::Log::Info("Ads Manager Initialized\n \n");
    AdsRewardedManager::Instance()->InitializeRewarded();
}

engine::Routine AdsGeneralManager::StartPoolWhenReady()
{
    co_await engine::WaitUntil{[this] { return m_Initialized; }};
    co_await engine::WaitForSecondsRealtime{k_PoolStartDelay};
    AdsRewardedManager::Instance()->StartPoolLogic();
}

AdRequest AdsGeneralManager::CreateAdRequest() const
{
    AdRequest request;
    request.AddExtra("npa", PlayerPrivacySettings::NonPersonalizedAdsSetting());
    // Until the extras exist, a request goes out with "npa" alone.
    if (const auto& extras = MediationExtrasUtils::Extras())
    {
        request.AddMediationExtras(*extras);
    }
    return request;
}
