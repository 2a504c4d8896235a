/*
 * Plays the part of a rewarded ad from load to close. The state moves from New through Loading,
 * Loaded and Showing to Done, and a failed load or show goes straight to Done, so each object
 * serves one ad. Results reach the owner through the callbacks, all by way of Raise. The ad keeps
 * the SDK alive, while the load routine and the card hold the ad only weakly.
 */
#include "game/platform/HouseRewardedAd.h"

#include "game/platform/HouseAdCard.h"
#include "game/platform/HouseAdsSdk.h"
#include "game/util/RoutineRunner.h"

HouseRewardedAd::HouseRewardedAd(std::string adUnitId, std::shared_ptr<HouseAdsSdk> sdk)
    : m_AdUnitId(std::move(adUnitId)), m_Sdk(std::move(sdk))
{
}

template <class Callback, class... Args>
void HouseRewardedAd::Raise(const Callback& callback, const Args&... args)
{
    // After Destroy nothing is reported any more, even if a load or a card is still running.
    if (m_Destroyed || !callback)
    {
        return;
    }
    // A handler may drop the last pointer to this ad or call Destroy, which clears the callbacks.
    // Holding the ad and running a copy keeps both valid until the call returns.
    const std::shared_ptr<HouseRewardedAd> keepAlive = shared_from_this();
    const Callback call = callback;
    call(args...);
}

void HouseRewardedAd::Load(const AdRequest& request)
{
    // A second Load reports a failure but leaves the state alone, so a load in progress or a
    // loaded ad is not disturbed.
    if (m_State != State::New)
    {
        Raise(callbacks.onFailedToLoad, AdError{k_NotReady, "This ad was loaded already", Describe()});
        return;
    }
    m_Request = request;
    m_State = State::Loading;
    RoutineRunner::StartStaticRoutine(CompleteLoad(weak_from_this(), m_Sdk->settings().loadSeconds));
}

engine::Routine HouseRewardedAd::CompleteLoad(std::weak_ptr<HouseRewardedAd> ad, float seconds)
{
    co_await engine::WaitForSecondsRealtime{seconds};
    if (const std::shared_ptr<HouseRewardedAd> alive = ad.lock())
    {
        alive->FinishLoad();
    }
}

void HouseRewardedAd::FinishLoad()
{
    // Destroyed during the wait: leave before a random draw or a subject is used up.
    if (m_Destroyed)
    {
        return;
    }
    if (m_Sdk->Fails(m_Sdk->settings().loadFailureRate))
    {
        m_State = State::Done;
        Raise(callbacks.onFailedToLoad,
              AdError{k_NoFill, "No fill",
                      std::string(HouseAdsSdk::k_AdapterClassName) + ": no house ad (failure rate)"});
        return;
    }
    m_State = State::Loaded;
    // Chosen at load time and kept, so Show has a subject whenever the state is Loaded.
    m_Subject = m_Sdk->NextSubject();
    Raise(callbacks.onLoaded, "house ad: " + m_Subject->name);
}

void HouseRewardedAd::Show()
{
    // Covers a Show that comes too early as well as a repeated one; a card already on screen goes
    // on undisturbed.
    if (m_State != State::Loaded)
    {
        FailToShow(k_NotReady, "The ad is not ready to show");
        return;
    }
    if (m_Sdk->Fails(m_Sdk->settings().showFailureRate))
    {
        m_State = State::Done;
        FailToShow(k_ShowFailed, "The house ad could not be shown (failure rate)");
        return;
    }
    // Set before the card opens, because Open raises the opened event before it returns.
    m_State = State::Showing;
    const std::weak_ptr<HouseRewardedAd> weak = weak_from_this();
    // Wraps a plain function as a card event that first locks the ad. If the ad is gone the event
    // does nothing; otherwise it stays alive until the function returns.
    auto with = [weak](void (*event)(HouseRewardedAd&))
    {
        return [weak, event]
        {
            if (const std::shared_ptr<HouseRewardedAd> ad = weak.lock())
            {
                event(*ad);
            }
        };
    };
    HouseAdCard::Events events;
    events.opened =
        with([](HouseRewardedAd& ad) { ad.Raise(ad.callbacks.onOpening, std::string("card opened")); });
    events.shown = with(
        [](HouseRewardedAd& ad)
        {
            ad.Raise(ad.callbacks.onImpression, std::string("card shown"));
            // Follows the impression at once with a value of zero. If the impression handler
            // destroys the ad, this one is not raised.
            ad.Raise(ad.callbacks.onPaid, AdValue{0, "XXX"});
        });
    events.countdownEnded = with(
        [](HouseRewardedAd& ad) {
            ad.Raise(ad.callbacks.onEarnedReward, AdReward{k_RewardType, k_RewardAmount});
        });
    events.closed = with(
        [](HouseRewardedAd& ad)
        {
            // The state changes first, so a handler that looks at the ad finds it finished.
            ad.m_State = State::Done;
            ad.Raise(ad.callbacks.onClosed, std::string("card closed"));
        });
    // A null card has raised no events, so the failure below is the only report of this Show.
    if (HouseAdCard::Open(*m_Subject, m_Sdk->settings().countdownSeconds, std::move(events)) == nullptr)
    {
        m_State = State::Done;
        FailToShow(k_ShowFailed, "The house ad card could not be built");
    }
}

void HouseRewardedAd::FailToShow(int code, const std::string& message)
{
    Raise(callbacks.onFailedToShow, AdError{code, message, ""});
}

void HouseRewardedAd::Destroy()
{
    // Only silences the ad: a card on screen stays open until it is closed, and its events then
    // reach no callback.
    m_Destroyed = true;
    callbacks = RewardedAdCallbacks{};
}

std::string HouseRewardedAd::Describe() const
{
    return std::string("HouseRewardedAd(") + m_AdUnitId + ")";
}

std::string HouseRewardedAd::MediationAdapterClassName() const
{
    // Empty until a load has finished; after that it names the adapter even if the load failed.
    return m_State == State::New || m_State == State::Loading ? "" : HouseAdsSdk::k_AdapterClassName;
}
