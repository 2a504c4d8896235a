/*
 * Drives the shop's free-coin button from the collection time in the save record. Start launches a
 * countdown routine that refreshes the label and button until the reward is due, then makes the
 * button pressable and ends. RedeemReward pays, stamps a new collection time and starts the
 * countdown again. The record's timestamp is the shared state behind both the display and the
 * payout check.
 */
#include "game/shop/DailyFreeCoinShop.h"

#include "engine/platform/Clock.h"
#include "engine/ui/ScreenLayout.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/SaveManager.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/shop/RewardCountdown.h"
#include "game/shop/RewardPopup.h"
#include "game/ui/ScreenWidgets.h"

namespace
{
SerializableDateTime& LastCollection()
{
    // Returns a reference into the player record, so assigning to it changes what the next Save
    // writes. SaveManager must exist before this is called.
    return SaveManager::instance()->playerData.serializableDailyShopReward;
}

void SetPressable(const engine::Ref<engine::Button>& button, bool pressable)
{
    if (engine::Button* control = button.Get())
    {
        control->SetInteractable(pressable);
    }
}
} // namespace

bool DailyFreeCoinShop::IsCountdownEnded()
{
    return RewardCountdown::HasEnded(LastCollection().dateTime, countdownHours);
}

void DailyFreeCoinShop::Awake()
{
    if (engine::ScreenLayout* layout = GetComponentInParent<engine::ScreenLayout>())
    {
        layout->Bind("RedeemReward", [this] { RedeemReward(); });
    }
}

void DailyFreeCoinShop::Start()
{
    // Without a SaveManager the countdown would dereference null on its first check, so it is not
    // started at all.
    if (SaveManager::instance() != nullptr)
    {
        StartCountdown();
    }
}

void DailyFreeCoinShop::StartCountdown()
{
    // The old routine is stopped first so that two never write to the same label and button.
    StopCoroutine(m_Countdown);
    m_Countdown = StartCoroutine(Countdown());
}

engine::Routine DailyFreeCoinShop::Countdown()
{
    // The time left is worked out afresh from the stored timestamp on each pass, so a late wake-up
    // adds no drift. If the reward is already due, the loop is skipped and the button is enabled
    // at once.
    while (!IsCountdownEnded())
    {
        ScreenWidgets::SetText(countdownLabel, RewardCountdown::Format(RewardCountdown::SecondsLeft(
                                                   LastCollection().dateTime, countdownHours)));
        SetPressable(dailyButton, false);
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    SetPressable(dailyButton, true);
    ScreenWidgets::SetText(countdownLabel, LocalizationController::Instance()->GetLocalizedStringByKey(
                                               LocalizationController::LOCALIZED_STRINGS::FREE));
}

void DailyFreeCoinShop::RedeemReward()
{
    // Two presses before the countdown restarts must not pay twice.
    if (!IsCountdownEnded())
    {
        return;
    }
    SaveManager& save = *SaveManager::instance();
    save.playerData.coins += coin;
    // Stamped before Save so that coins and collection time are stored together; a balance of 50
    // is saved as 350 with the new time. The stamp also makes a second press fail the check above.
    LastCollection() = SerializableDateTime(engine::Clock::Now());
    save.Save();
    AnalyticsController::SendCustomEvent(
        ANALYTICS_EVENT::ZUM_FREE_REWARD,
        {{AnalyticsController::GetReadableEventName(ANALYTICS_PROPERTY::ZUM_SOURCE), k_Source},
         {AnalyticsController::GetReadableEventName(ANALYTICS_PROPERTY::ZUM_COIN), coin}});
    RewardPopup::ShowEarned(coin, LocalizationController::LOCALIZED_STRINGS::SHOP_COIN);
    // The earlier routine ended when the reward fell due, so a new one is needed to disable the
    // button and count down again.
    StartCountdown();
}
