#pragma once
// One loaded or loading rewarded ad and what its callbacks reported. Only the SDK's callbacks write it;
// callers watch `status` once per frame.
#include "game/ads/RewardedAdStatus.h"
#include "game/platform/RewardedAd.h"

#include <memory>
#include <string>

struct RewardedSingleAdData
{
    std::shared_ptr<RewardedAd> ad;
    std::string rewardType;
    double rewardAmount = 0.0;
    RewardedAdStatus status = RewardedAdStatus::Requested;
};
