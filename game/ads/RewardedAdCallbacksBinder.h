#pragma once
// Registers the eight callbacks of one rewarded ad, bound to its record and type. Each logs the event with
// the type's name, the sender, the event's details and the mediation adapter, then updates the record.
// A final status (ShowFailed, UserEarnedReward, Closed) is never replaced by a progress event (opening,
// paid, impression) that arrives after it, so a reward once earned stays earned.
#include "game/ads/RewardedSingleAdData.h"
#include "game/ads/RewardedType.h"

#include <memory>

class RewardedAd;

class RewardedAdCallbacksBinder
{
public:
    static void Bind(RewardedAd& ad, const std::shared_ptr<RewardedSingleAdData>& adData,
                     RewardedType adType);
};
