#pragma once
// The shop's free coins: 300 coins every 24 hours. While they wait, the button is not pressable and its label
// counts down once a second ("23:59:59"); when they are due the button is pressable and reads "FREE". A
// collection is paid into the record, saved, reported (ZUM_FREE_REWARD) and confirmed with a popup. A clock
// set back before the last collection only lengthens the countdown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class DailyFreeCoinShop : public engine::Component
{
public:
    static constexpr int countdownHours = 24;
    static constexpr int coin = 300;
    // The value of "zum_source" for the shop's free coins.
    static constexpr const char* k_Source = "ZUM_SHOP";

    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::Button> dailyButton;

    // Whether the free coins can be collected now.
    static bool IsCountdownEnded();
    // The free-coins button ("RedeemReward"); does nothing while the coins are not due.
    void RedeemReward();

protected:
    void Awake() override;
    void Start() override;

private:
    void StartCountdown();
    engine::Routine Countdown();

    engine::RoutineHandle m_Countdown;
};
