#pragma once
// One house ad. Load completes after the settings' delay (failing at the settings' rate) and picks the car or
// zone to show; Show opens the card, which raises opening, impression, paid, the reward when its countdown
// ends, and closed when the player closes it. An ad shows once; a destroyed ad raises nothing more.
#include "engine/core/Routine.h"
#include "game/platform/HouseAdSubject.h"
#include "game/platform/RewardedAd.h"

#include <memory>
#include <optional>
#include <string>

class HouseAdsSdk;

class HouseRewardedAd : public RewardedAd, public std::enable_shared_from_this<HouseRewardedAd>
{
public:
    static constexpr const char* k_RewardType = "house";
    static constexpr double k_RewardAmount = 1.0;
    // The error codes raised: no fill at the settings' failure rate, shown before loaded or twice, and a show
    // failure at the settings' rate.
    static constexpr int k_NoFill = 3;
    static constexpr int k_NotReady = 4;
    static constexpr int k_ShowFailed = 5;

    HouseRewardedAd(std::string adUnitId, std::shared_ptr<HouseAdsSdk> sdk);

    void Load(const AdRequest& request) override;
    void Show() override;
    void Destroy() override;
    std::string Describe() const override;
    std::string MediationAdapterClassName() const override;

    // What the last load carried.
    const AdRequest& request() const { return m_Request; }
    // Chosen when the load completes.
    const std::optional<HouseAdSubject>& subject() const { return m_Subject; }

private:
    enum class State
    {
        New,
        Loading,
        Loaded,
        Showing,
        Done,
    };

    static engine::Routine CompleteLoad(std::weak_ptr<HouseRewardedAd> ad, float seconds);
    void FinishLoad();
    void FailToShow(int code, const std::string& message);
    // Runs a callback with the ad kept alive, so a callback that drops the ad's last owner is safe.
    template <class Callback, class... Args> void Raise(const Callback& callback, const Args&... args);

    std::string m_AdUnitId;
    std::shared_ptr<HouseAdsSdk> m_Sdk;
    AdRequest m_Request;
    std::optional<HouseAdSubject> m_Subject;
    State m_State = State::New;
    bool m_Destroyed = false;
};
