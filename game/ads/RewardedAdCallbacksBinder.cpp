/*
 * Turns the events of one rewarded ad into log lines and changes to its record. Bind builds one
 * Binding and copies it into each callback stored on the ad. A callback logs first and then
 * changes the record through Update, directly or by way of Progress or Drop. The pool routine and
 * the callers of ShowAd see the outcome only by polling the record's status.
 */
#include "game/ads/RewardedAdCallbacksBinder.h"

#include "engine/core/Log.h"
#include "game/platform/RewardedAd.h"
#include "game/util/ExtensionMethods.h"

#include <functional>
#include <sstream>
#include <string>

namespace
{
// Everything a callback needs once the ad may be gone: the record is held weakly, so a dropped record
// (and its ad) is simply not updated.
struct Binding
{
    // The record owns the ad and the ad stores these callbacks, so a shared pointer here would
    // close a cycle and neither would be freed.
    std::weak_ptr<RewardedSingleAdData> adData;
    std::string typeName;
    std::string sender;
    // Read at call time: the adapter is known once the ad has loaded. The ad raises its own callbacks, so it
    // is alive whenever this runs.
    std::function<std::string()> adapter;

    void Log(const std::string& event, const std::string& detailsLine) const
    {
        engine::Log::Info(typeName + " Rewarded " + event + ":\nSender is " + sender + "\n" + detailsLine +
                          "\nMediation Adapter is " + adapter() + "\n \n");
    }

    // The locked pointer keeps the record alive while the change runs; when the record is gone,
    // nothing happens.
    void Update(const std::function<void(RewardedSingleAdData&)>& change) const
    {
        if (const std::shared_ptr<RewardedSingleAdData> record = adData.lock())
        {
            change(*record);
        }
    }

    // For events that only mark progress: after UserEarnedReward, for instance, a late PaidEvent
    // is logged but leaves the status alone.
    void Progress(RewardedAdStatus status) const
    {
        Update(
            [status](RewardedSingleAdData& record)
            {
                if (!IsFinalStatus(record.status))
                {
                    record.status = status;
                }
            });
    }

    // Ends the record's hold on the ad, which may be the last one. Log before calling this,
    // because the adapter lambda refers to the ad.
    void Drop(RewardedAdStatus status) const
    {
        Update(
            [status](RewardedSingleAdData& record)
            {
                record.ad = nullptr;
                record.status = status;
            });
    }
};

std::string EventArgs(const std::string& details)
{
    return "EventArgs are " + details;
}

// A stream writes a whole amount without trailing zeros: 10.0 becomes "10", where std::to_string
// would give "10.000000".
std::string Amount(double amount)
{
    std::ostringstream text;
    text << amount;
    return text.str();
}
} // namespace

void RewardedAdCallbacksBinder::Bind(RewardedAd& ad, const std::shared_ptr<RewardedSingleAdData>& adData,
                                     RewardedType adType)
{
    // The sender's text is taken now, while the adapter is asked for at each event. The ad is
    // captured by reference, since an owning pointer inside its own callbacks would keep it alive
    // for good.
    const Binding binding{adData, ExtensionMethods::GetName(adType), ad.Describe(),
                          [&ad] { return ad.MediationAdapterClassName(); }};
    RewardedAdCallbacks& callbacks = ad.callbacks;
    callbacks.onLoaded = [binding](const std::string& details)
    {
        binding.Log("Loaded", EventArgs(details));
        // This status, or LoadFailed below, is what ends the wait in AdsRewardedManager::LoadOne.
        binding.Update([](RewardedSingleAdData& record) { record.status = RewardedAdStatus::LoadSucceeded; });
    };
    callbacks.onFailedToLoad = [binding](const AdError& error)
    {
        binding.Log("Failed to Load", EventArgs(error.responseInfo));
        binding.Drop(RewardedAdStatus::LoadFailed);
    };
    callbacks.onFailedToShow = [binding](const AdError& error)
    {
        binding.Log("Failed to Show", EventArgs(error.message));
        binding.Drop(RewardedAdStatus::ShowFailed);
    };
    callbacks.onOpening = [binding](const std::string& details)
    {
        binding.Log("Opening", EventArgs(details));
        binding.Progress(RewardedAdStatus::Opening);
    };
    callbacks.onEarnedReward = [binding](const AdReward& reward)
    {
        binding.Log("User Earned", "Reward is " + reward.type + " = " + Amount(reward.amount));
        // Type, amount and status change together, so whoever sees UserEarnedReward finds the
        // reward filled in. No check for a final status is made, so a reward reported after the
        // close replaces Closed.
        binding.Update(
            [reward](RewardedSingleAdData& record)
            {
                record.rewardType = reward.type;
                record.rewardAmount = reward.amount;
                record.status = RewardedAdStatus::UserEarnedReward;
            });
    };
    callbacks.onClosed = [binding](const std::string& details)
    {
        binding.Log("Closed", EventArgs(details));
        binding.Update(
            [](RewardedSingleAdData& record)
            {
                // An ad can be closed after the reward was earned, and Closed would then hide the
                // reward from a caller still waiting. Every other status becomes Closed.
                if (record.status != RewardedAdStatus::UserEarnedReward)
                {
                    record.status = RewardedAdStatus::Closed;
                }
            });
    };
    callbacks.onPaid = [binding](const AdValue& value)
    {
        binding.Log("Paid Event", EventArgs(value.Describe()));
        binding.Progress(RewardedAdStatus::PaidEvent);
    };
    callbacks.onImpression = [binding](const std::string& details)
    {
        binding.Log("Record Impression", EventArgs(details));
        binding.Progress(RewardedAdStatus::RecordImpression);
    };
}
