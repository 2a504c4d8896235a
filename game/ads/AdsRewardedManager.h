#pragma once
// Keeps a small pool of loaded rewarded ads per type, so that a button offering a reward is shown only while
// an ad is ready and the ad starts at once when pressed. One routine per type refills the pool: it waits for
// a connection before each load (when the SDK loads over the network), keeps one load in flight, and backs
// off after repeated load failures.
// Callers take an ad with ShowAd and watch its record's status until it is final; they grant a reward only
// on UserEarnedReward.
#include "engine/core/Routine.h"
#include "game/ads/RewardedData.h"
#include "game/ads/RewardedType.h"
#include "game/persistence/Singleton.h"

#include <map>
#include <memory>

class AdsRewardedManager : public Singleton<AdsRewardedManager>
{
public:
    int failedToLoadMaxTries = 2;
    // How much time Pooler waits before checking if pool needs to be filled
    float checkPoolFrequency = 5.0f;
    // How much time Pooler waits before checking if pool needs to be filled after failedToLoadCounter reaches
    // 0
    float resetFailedToLoadCounterTime = 30.0f;
    int poolCapacity = 2;
    // Unit identifiers from the settings "rewardedAdUnitIdAndroid" and "rewardedAdUnitIdIos".
    std::map<RewardedType, RewardedData> adDataCollection;

    void InitializeRewarded();
    bool IsInitialized() const { return m_Initialized; }
    void StartPoolLogic();
    // Whether an ad of the type is ready; a no reports "ad_unavailability" to the cloud analytics service.
    bool isAdLoaded(RewardedType adType);
    // Takes the newest ad of the pool and shows it; none when no ad is ready.
    std::shared_ptr<RewardedSingleAdData> ShowAd(RewardedType adType);

    // The pool's size, 0 when it is none.
    int PoolSize(RewardedType adType) const;
    // The number of loads started and not yet finished, of every type.
    int LoadsInFlight() const { return m_LoadsInFlight; }

protected:
    void OnSingletonAwake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<RewardedSingleAdData> RequestRewarded(RewardedType adType);
    engine::Routine ControlPoolCO(RewardedType adType);
    engine::Routine LoadOne(RewardedType adType, int& failedToLoadCounter);
    void ClearPool(RewardedType adType);
    static void ReportUnavailability();

    bool m_Initialized = false;
    int m_LoadsInFlight = 0;
};
