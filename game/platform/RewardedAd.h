#pragma once
// One rewarded ad of an ads SDK: loaded once with a request, shown at most once. Its callbacks are set before
// the load; a dropped ad (Destroy) raises nothing more.
#include "game/platform/AdEvents.h"
#include "game/platform/AdRequest.h"

#include <string>

class RewardedAd
{
public:
    virtual ~RewardedAd() = default;

    RewardedAdCallbacks callbacks;

    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    // How the ad names itself in logs (the sender of its callbacks).
    virtual std::string Describe() const = 0;
    // The class name of the mediation adapter that served the ad, from its response information; empty
    // before a load has completed.
    virtual std::string MediationAdapterClassName() const = 0;
};
