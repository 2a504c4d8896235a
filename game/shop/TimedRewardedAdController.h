#pragma once
// The hub's timed reward: every four hours the player may watch a rewarded ad for coins or, more rarely,
// gems. Once a second (while its object is shown) it brings the button up to date: hidden during the
// onboarding, pressable with the claim text and the sparkle while the reward is due, otherwise not pressable
// and counting down ("3:07:45"). The gem draw shrinks by one at every payout (1 in 25, then 1 in 24, ...), so
// the 25th and 26th payouts of a series always give gems and the next series starts again at 1 in 25.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

class TimedRewardedAdController : public engine::Component
{
public:
    static constexpr int DRAW_POLL_SIZE = 25;
    static constexpr double k_WaitHours = 4.0;

    struct Reward
    {
        int amount = 0;
        bool gems = false;
    };

    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::GameObject> dailyRewardedAdParticle;
    engine::Ref<engine::Button> dailyRewardedAdButton;

    // Whether the ad can be watched now.
    bool isDailyRewardAvailable = true;

    // The reward of the two draws: a in [0, cap) chooses gems when 0, b in [0, 100) the amount.
    static Reward RewardFor(int a, int b);

    // Pays the reward once the hub's ad has earned it; the arguments are not used.
    void OnRewardedAdDailyCompleted(const std::string& key, double value);
    // The once-a-second update.
    void Refresh();

protected:
    void OnEnable() override;

private:
    engine::Routine RefreshEverySecond();
};
