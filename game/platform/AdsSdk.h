#pragma once
// What the game asks of an ads SDK with mediation: the request configuration, the pause-while-shown option,
// initialisation with a completion callback, rewarded ads, and the consent options of its two mediation
// networks (the first takes popup and privacy-law options, the second consent and age flags).
#include "game/platform/RewardedAd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AdRequestConfiguration
{
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    std::vector<std::string> testDeviceIds;
};

class AdsSdk
{
public:
    virtual ~AdsSdk() = default;

    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    // Pauses the application while a full-screen ad is displayed, where the platform supports it.
    virtual void SetPauseAppWhileFullScreenAd(bool pause) = 0;
    // Calls back once initialisation is complete, with the SDK's status text.
    virtual void Initialize(std::function<void(const std::string&)> onComplete) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    // Whether a load needs the network, so that loads wait for a connection.
    virtual bool loadsOverNetwork() const { return true; }

    // The first mediation network.
    virtual void SetPrivacyLawConsentRequired(bool required) = 0;
    virtual MediationExtras CreatePopupNetworkExtras(bool prePopupEnabled, bool postPopupEnabled) = 0;
    // The second mediation network.
    virtual void InitializeConsentNetwork() = 0;
    virtual void SetConsentNetworkUserConsent(bool consented) = 0;
    virtual void SetConsentNetworkAgeRestrictedUser(bool ageRestricted) = 0;
};
