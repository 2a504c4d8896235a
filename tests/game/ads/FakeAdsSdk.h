/*
 * Records what the game asks of the SDK and hands control back to the test. CreateRewardedAd()
 * puts each ad in a list shared with the caller, Load() just notes the request, and Succeed() or
 * Fail() later runs the callback stored in the ad. Initialize() likewise keeps its completion
 * until CompleteInitialization(), so it has to be called first.
 */
#pragma once
// An ads SDK whose every answer the test gives: initialisation completes and loads finish only when the
// test says, and the test raises any callback of any ad in any order.
#include "game/platform/AdsSdk.h"

#include <memory>
#include <string>
#include <vector>

class FakeRewardedAd : public RewardedAd
{
public:
    explicit FakeRewardedAd(std::string unitId) : adUnitId(std::move(unitId)) {}

    void Load(const AdRequest& loadRequest) override
    {
        request = loadRequest;
        ++loadCount;
    }
    void Show() override { ++showCount; }
    void Destroy() override { destroyed = true; }
    std::string Describe() const override { return "FakeRewardedAd(" + adUnitId + ")"; }
    std::string MediationAdapterClassName() const override { return "FakeAdapter"; }

    std::string adUnitId;
    AdRequest request;
    int loadCount = 0;
    int showCount = 0;
    bool destroyed = false;
    // Set by Succeed() and Fail(), and not cleared by a later Load().
    bool answered = false;
};

class FakeAdsSdk : public AdsSdk
{
public:
    void SetRequestConfiguration(const AdRequestConfiguration& value) override { configuration = value; }
    void SetPauseAppWhileFullScreenAd(bool pause) override { pauseAppWhileFullScreenAd = pause; }
    void Initialize(std::function<void(const std::string&)> onComplete) override
    {
        ++initializeCount;
        m_OnComplete = std::move(onComplete);
    }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override
    {
        // The list keeps its own share of the ad, so a test can still inspect an ad that the game
        // has released.
        ads.push_back(std::make_shared<FakeRewardedAd>(adUnitId));
        return ads.back();
    }
    void SetPrivacyLawConsentRequired(bool required) override { privacyLawConsentRequired = required; }
    MediationExtras CreatePopupNetworkExtras(bool prePopup, bool postPopup) override
    {
        return MediationExtras{"FakePopupNetwork", {{"prePopup", prePopup}, {"postPopup", postPopup}}};
    }
    void InitializeConsentNetwork() override { consentNetworkInitialized = true; }
    void SetConsentNetworkUserConsent(bool consented) override { userConsent = consented; }
    void SetConsentNetworkAgeRestrictedUser(bool restricted) override { ageRestrictedUser = restricted; }

    // Throws std::bad_function_call if Initialize() hasn't stored a callback yet.
    void CompleteInitialization() { m_OnComplete("ready"); }
    // Needs at least one created ad; back() on an empty list is undefined.
    FakeRewardedAd& latest() { return *ads.back(); }
    // Loads started and not yet answered by the test.
    int Pending() const
    {
        int pending = 0;
        for (const auto& ad : ads)
        {
            // An ad created but not loaded adds nothing. With two loads started and one answered,
            // the sum is 1.
            pending += ad->loadCount > 0 && !ad->answered ? 1 : 0;
        }
        return pending;
    }
    void Succeed(FakeRewardedAd& ad)
    {
        // Marked before the callback runs, so Pending() called from inside it no longer counts
        // this load.
        ad.answered = true;
        ad.callbacks.onLoaded("loaded");
    }
    void Fail(FakeRewardedAd& ad)
    {
        ad.answered = true;
        ad.callbacks.onFailedToLoad(AdError{3, "No fill", "no network filled the request"});
    }

    AdRequestConfiguration configuration;
    bool pauseAppWhileFullScreenAd = false;
    bool privacyLawConsentRequired = true;
    bool consentNetworkInitialized = false;
    // This flag and the next start opposite to the values expected for children, so a setter that
    // was not called shows up.
    bool userConsent = true;
    bool ageRestrictedUser = false;
    int initializeCount = 0;
    std::vector<std::shared_ptr<FakeRewardedAd>> ads;

private:
    std::function<void(const std::string&)> m_OnComplete;
};
