#pragma once
// The daily reward: a cycle of five consecutive calendar days, each with its payout (300 coins, 800 coins,
// 1 gem, 2 gems, 4 gems), offered in the scene "DailyReward" when the hub is entered and today's reward is
// unclaimed (never during the onboarding, at most once per process). A missed day, or the day after the
// fifth, starts the cycle again at its first day. A claim is paid into the record, saved at once, confirmed
// with a popup, and closes the screen; the close button ("Close") and the back key close it without a claim.
// A clock set back pays nothing: before the cycle's first day no reward is offered, so no calendar day is
// paid twice by turning the clock back and forth.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shop/DailyReward.h"

#include <array>
#include <optional>

class DailyRewardController : public engine::Component
{
public:
    static constexpr int TOTAL_DAILY_REWARD = 5;
    static constexpr const char* DAILY_REWARD_SCENE = "DailyReward";

    struct Payout
    {
        int coins = 0;
        int gems = 0;
    };

    // The current day of the cycle, 0 to 4.
    static inline int progressDay = 0;
    // Set when the scene is opened; stays set for the process.
    static inline bool isDailyPopupOpen = false;

    std::array<engine::Ref<DailyReward>, TOTAL_DAILY_REWARD> rewards;

    // The hub's check when it is entered: false (nothing done) once the scene was opened in this process;
    // otherwise brings the cycle up to date, opens the scene when today's reward is due, and answers true.
    static bool OpenDailyReward();
    // Brings the cycle up to date with today: a missed day or a finished cycle starts a new one, and
    // `progressDay` is today's day. False, changing nothing, while the clock is behind the cycle's first day.
    static bool CheckCycle();
    // Opens the scene on `progressDay`; the hub's check opens it no more in this process.
    static void OpenScene();
    // The payout of a day of the cycle; none outside 0 to 4.
    static std::optional<Payout> PayoutFor(int day);

    void ClaimReward();
    void CloseScene();

protected:
    void Awake() override;
    void Start() override;

private:
    static bool IsFirstDay();
    static void Init();
    static void CheckProgression();
    void RefreshClaimed();

    bool m_Closed = false;
};
