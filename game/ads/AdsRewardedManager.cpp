/*
 * Keeps each type's pool filled with an endless coroutine, ControlPoolCO, which either waits or
 * awaits one load. LoadOne requests an ad and polls its record, which the ad's callbacks update,
 * until the load has succeeded or failed. A loaded record goes on the pool, and ShowAd takes it
 * off and hands it to the caller. InitializeRewarded must run before StartPoolLogic, because it
 * chooses the unit id and sets the flag tested there.
 */
#include "game/ads/AdsRewardedManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/ads/AdsGeneralManager.h"
#include "game/ads/RewardedAdCallbacksBinder.h"
#include "game/platform/LocalCloudAnalyticsService.h"
#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/services/connectivity/ConnectionStatusManager.h"
#include "game/util/ExtensionMethods.h"

#include <string>

void AdsRewardedManager::OnSingletonAwake()
{
    // The brackets create the map entry. InitializeRewarded and StartPoolLogic loop over existing
    // entries, so a further type needs its entry before they run.
    RewardedData& data = adDataCollection[RewardedType::Type1];
    data.androidAdUnitId = engine::Settings::GetString("rewardedAdUnitIdAndroid");
    data.iOSAdUnitId = engine::Settings::GetString("rewardedAdUnitIdIos");
}

// Goes through the enum's listed members, not the map; ClearPool ignores a type without an entry
// or a pool.
void AdsRewardedManager::OnDestroy()
{
    for (const EnumMember<RewardedType>& member : EnumMembers<RewardedType>::list)
    {
        ClearPool(member.member);
    }
}

void AdsRewardedManager::InitializeRewarded()
{
    for (auto& [type, data] : adDataCollection)
    {
        data.usedAdUnitId = data.androidAdUnitId;
        engine::Log::Info("Rewarded Unit Data:\nRewarded Type = " + ExtensionMethods::GetName(type) +
                          "\nUsed Unit Id = " + data.usedAdUnitId + "\n \n");
    }
    m_Initialized = true;
}

// A call made before both managers are ready is dropped, not postponed. Call it once when they
// are, since each call starts another endless routine per type.
void AdsRewardedManager::StartPoolLogic()
{
    if (!AdsGeneralManager::Instance()->IsInitialized() || !m_Initialized)
    {
        return;
    }
    for (const auto& entry : adDataCollection)
    {
        StartCoroutine(ControlPoolCO(entry.first));
    }
    engine::Log::Info("Rewarded Pool Filled\n \n");
}

// Each miss is reported, so code that asks repeatedly reports repeatedly; PoolSize answers without
// reporting.
bool AdsRewardedManager::isAdLoaded(RewardedType adType)
{
    if (AdsGeneralManager::Instance()->IsInitialized() && m_Initialized && PoolSize(adType) > 0)
    {
        return true;
    }
    ReportUnavailability();
    return false;
}

// While the analytics manager is not initialised the event is dropped, not queued.
void AdsRewardedManager::ReportUnavailability()
{
    if (CloudAnalyticsManager::Instance()->IsInitialized())
    {
        LocalCloudAnalyticsService::LogEvent(
            "ad_unavailability", engine::Json{{LocalCloudAnalyticsService::ParameterAdFormat, "rewarded"}});
    }
}

std::shared_ptr<RewardedSingleAdData> AdsRewardedManager::ShowAd(RewardedType adType)
{
    const std::string typeName = ExtensionMethods::GetName(adType);
    // A yes also proves that the entry, its pool and at least one record exist, which the
    // dereference and top() below rely on.
    if (!isAdLoaded(adType))
    {
        engine::Log::Warning(
            typeName +
            " Not Available:\nPlease try again later or tell the developers to preload it faster\n \n");
        return nullptr;
    }
    RewardedData::Pool& pool = *adDataCollection[adType].adReadyCollection;
    std::shared_ptr<RewardedSingleAdData> adData = pool.top();
    // Popped before the show, so the same record can't be handed out twice and the pool routine
    // finds a free place at its next check.
    pool.pop();
    // A show that fails at once drops the record's ad inside Show; keep it alive until Show returns.
    const std::shared_ptr<RewardedAd> ad = adData->ad;
    ad->Show();
    engine::Log::Info(typeName + " Rewarded Ad Show Called\nRewarded Pool Status: " +
                      std::to_string(pool.size()) + "\n \n");
    return adData;
}

int AdsRewardedManager::PoolSize(RewardedType adType) const
{
    // Uses find because brackets would add an entry for an unknown type, which a const method
    // can't do.
    const auto found = adDataCollection.find(adType);
    if (found == adDataCollection.end() || !found->second.adReadyCollection)
    {
        return 0;
    }
    return static_cast<int>(found->second.adReadyCollection->size());
}

// Starts one load and returns its record at once, with the result still to come. The callbacks
// hold the record only weakly, so the caller must keep the returned pointer or they find nothing
// to update.
std::shared_ptr<RewardedSingleAdData> AdsRewardedManager::RequestRewarded(RewardedType adType)
{
    AdsGeneralManager& general = *AdsGeneralManager::Instance();
    auto adData = std::make_shared<RewardedSingleAdData>();
    adData->ad = general.sdk().CreateRewardedAd(adDataCollection[adType].usedAdUnitId);
    adData->status = RewardedAdStatus::Requested;
    // Bound before Load, so that a load which reports at once already has its callbacks.
    RewardedAdCallbacksBinder::Bind(*adData->ad, adData, adType);
    adData->ad->Load(general.CreateAdRequest());
    return adData;
}

engine::Routine AdsRewardedManager::ControlPoolCO(RewardedType adType)
{
    // Ads left from an earlier pool are destroyed first. ClearPool leaves no pool at all, so an
    // empty one is then created for LoadOne to push to.
    if (PoolSize(adType) > 0)
    {
        ClearPool(adType);
    }
    adDataCollection[adType].adReadyCollection = RewardedData::Pool();
    int failedToLoadCounter = failedToLoadMaxTries;
    while (true)
    {
        // A full pool is checked again after checkPoolFrequency, and a used-up counter brings the
        // longer pause and a fresh start. A success does not restore the counter: with 2 tries, a
        // failure, a success and a failure take it 2, 1, 1, 0 and cause the pause.
        if (PoolSize(adType) >= poolCapacity && failedToLoadCounter > 0)
        {
            co_await engine::WaitForSecondsRealtime{checkPoolFrequency};
        }
        else if (failedToLoadCounter <= 0)
        {
            co_await engine::WaitForSecondsRealtime{resetFailedToLoadCounterTime};
            failedToLoadCounter = failedToLoadMaxTries;
        }
        else
        {
            // Awaited, so the next load of this type can't begin before this one has ended.
            co_await LoadOne(adType, failedToLoadCounter);
        }
    }
}

// Performs one load from request to result, taking one try off the counter on failure. The counter
// is a local of ControlPoolCO, which stays suspended meanwhile, so the reference remains valid.
engine::Routine AdsRewardedManager::LoadOne(RewardedType adType, int& failedToLoadCounter)
{
    if (AdsGeneralManager::Instance()->sdk().loadsOverNetwork())
    {
        co_await engine::WaitUntil{[] { return ConnectionStatusManager::IsConnected(); }};
    }
    std::shared_ptr<RewardedSingleAdData> adData = RequestRewarded(adType);
    ++m_LoadsInFlight;
    // The condition refers to adData, which lives in this coroutine's frame and so lasts through
    // the wait. It also keeps the record alive for the callbacks.
    co_await engine::WaitUntil{[&adData]
                               {
                                   return adData->status == RewardedAdStatus::LoadFailed ||
                                          adData->status == RewardedAdStatus::LoadSucceeded;
                               }};
    --m_LoadsInFlight;
    if (adData->status == RewardedAdStatus::LoadSucceeded)
    {
        RewardedData::Pool& pool = *adDataCollection[adType].adReadyCollection;
        pool.push(adData);
        engine::Log::Info(ExtensionMethods::GetName(adType) +
                          " Rewarded Pool Status: " + std::to_string(pool.size()) + "\n \n");
    }
    else
    {
        --failedToLoadCounter;
    }
}

void AdsRewardedManager::ClearPool(RewardedType adType)
{
    const auto found = adDataCollection.find(adType);
    if (found == adDataCollection.end() || !found->second.adReadyCollection)
    {
        return;
    }
    RewardedData::Pool& pool = *found->second.adReadyCollection;
    while (!pool.empty())
    {
        if (pool.top()->ad)
        {
            pool.top()->ad->Destroy();
        }
        // Cleared so that anyone else who holds the record can't reach the destroyed ad through
        // it.
        pool.top()->ad = nullptr;
        pool.pop();
    }
    // Leaves no pool rather than an empty one; PoolSize gives 0 for both, but a push needs a new
    // pool first.
    found->second.adReadyCollection.reset();
}
