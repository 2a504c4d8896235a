/*
 * Keeps the reward button in step with the saved time of the last payout, and draws and pays a
 * random reward when the ad completes. OnEnable starts a loop that calls Refresh; the payout
 * writes the record and then calls Refresh itself. The two meet only in the record, whose
 * collection time decides whether the button is ready.
 */
#include "game/shop/TimedRewardedAdController.h"

#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/SaveManager.h"
#include "game/shop/RewardCountdown.h"
#include "game/shop/RewardPopup.h"
#include "game/ui/ScreenWidgets.h"

namespace
{
PlayerData& Record()
{
    return SaveManager::instance()->playerData;
}
} // namespace

TimedRewardedAdController::Reward TimedRewardedAdController::RewardFor(int a, int b)
{
    // Two gems for b from 0 to 29, one gem from 30 to 99.
    if (a == 0)
    {
        return {b < 30 ? 2 : 1, true};
    }
    // Out of 100 values of b, 40 give 200 coins (0 to 39), 35 give 450 (40 to 74) and 25 give 850
    // (75 to 99).
    return {b < 40 ? 200 : b < 75 ? 450 : 850, false};
}

void TimedRewardedAdController::OnEnable()
{
    StartCoroutine(RefreshEverySecond());
}

engine::Routine TimedRewardedAdController::RefreshEverySecond()
{
    while (true)
    {
        // Refreshes before the first wait, so the button is right as soon as the object is
        // enabled.
        Refresh();
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void TimedRewardedAdController::Refresh()
{
    engine::Button* button = dailyRewardedAdButton.Get();
    if (SaveManager::instance() == nullptr || button == nullptr)
    {
        return;
    }
    const bool onboarding = Record().ftueLevel == FTUE_LEVEL::ONBOARDING;
    button->gameObject().SetActive(!onboarding);
    if (onboarding)
    {
        return;
    }
    const engine::DateTime& last = Record().serializableLastDayDailyCollected.dateTime;
    const bool available = RewardCountdown::HasEnded(last, k_WaitHours);
    button->SetInteractable(available);
    isDailyRewardAvailable = available;
    ScreenWidgets::Show(dailyRewardedAdParticle, available);
    ScreenWidgets::SetText(
        countdownLabel, available ? LocalizationController::Instance()->GetLocalizedStringByKey(
                                        LocalizationController::LOCALIZED_STRINGS::MISSION_CLAIM)
                                  : RewardCountdown::Format(RewardCountdown::SecondsLeft(last, k_WaitHours)));
}

void TimedRewardedAdController::OnRewardedAdDailyCompleted(const std::string&, double)
{
    PlayerData& record = Record();
    // The cap is reset only below 0, so it runs from 25 down to 0. At 1 the draw can only be 0,
    // and at 0 it is 0 again, which means gems both times.
    if (record.lastDailyRewardPercentageCap < 0)
    {
        record.lastDailyRewardPercentageCap = DRAW_POLL_SIZE;
    }
    const int a = engine::Random::Range(0, record.lastDailyRewardPercentageCap);
    const int b = engine::Random::Range(0, 100);
    const Reward reward = RewardFor(a, b);
    (reward.gems ? record.premium : record.coins) += reward.amount;
    // Set before the save, so the reward and its new wait are stored together, and before Refresh,
    // which then finds the wait running.
    record.serializableLastDayDailyCollected = SerializableDateTime(engine::Clock::Now());
    record.lastDailyRewardPercentageCap -= 1;
    SaveManager::instance()->Save();
    RewardPopup::ShowEarned(reward.amount,
                            reward.gems ? RewardPopup::Key::SHOP_GEM : RewardPopup::Key::SHOP_COIN);
    // At once, so the hub cannot start a second ad in the second before the next update.
    Refresh();
}
