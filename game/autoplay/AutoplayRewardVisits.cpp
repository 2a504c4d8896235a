/*
 * Adds collecting to the open-and-close visit through Act, which the base calls each step until it
 * answers true. A collecting tap that is taken is followed by a ledger entry read from the
 * screen's label.
 */
#include "game/autoplay/AutoplayRewardVisits.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AutoplayMenuVisits.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/shop/DailyFreeCoinShop.h"
#include "game/shop/DailyReward.h"
#include "game/shop/DailyRewardController.h"
#include "game/shop/Shop.h"

#include <cstdlib>

namespace
{
// atoi reads only a leading number: "250 coins" gives 250, while "x250" or a missing label gives
// 0.
int Amount(const engine::Text* label)
{
    return label != nullptr ? std::atoi(label->text().c_str()) : 0;
}
} // namespace

AutoplayDailyRewardVisit::AutoplayDailyRewardVisit()
    : AutoplayScreenVisit({"daily reward", DailyRewardController::DAILY_REWARD_SCENE, "", {"Close"}})
{
}

bool AutoplayDailyRewardVisit::Act(AutoplaySession& bot)
{
    const engine::Scene* scene = engine::SceneManager::GetSceneByName(screen().scene);
    const auto* daily = scene != nullptr ? scene->FindObjectOfType<DailyRewardController>() : nullptr;
    const std::optional<DailyRewardController::Payout> payout =
        DailyRewardController::PayoutFor(DailyRewardController::progressDay);
    if (daily == nullptr || !payout)
    {
        return true;
    }
    // Today's card shows the amount; the days pay coins or gems, never both.
    for (const engine::Ref<DailyReward>& card : daily->rewards)
    {
        // The tap comes last, so the ledger is credited only for a claimable card whose button
        // took it.
        if (card.Get() != nullptr && card->isSelected() && !card->isClaimed() &&
            bot.Tap(Control(screen().scene, "ClaimReward")))
        {
            const int amount = Amount(card->amount.Get());
            // The payout picks only the currency: a label of 50 with coins due earns 50 coins, 0
            // gems.
            bot.ledger().Earn(payout->coins > 0 ? amount : 0, payout->coins > 0 ? 0 : amount,
                              "the daily reward");
        }
    }
    return true;
}

AutoplayShopVisit::AutoplayShopVisit()
    : AutoplayScreenVisit({"shop", Shop::shopScene, "OpenStore", {"CloseShop"}})
{
}

void AutoplayShopVisit::Begin(bool open)
{
    AutoplayScreenVisit::Begin(open);
    // The same object serves one stay after another, so the flag must start afresh.
    m_Redeemed = false;
}

bool AutoplayShopVisit::Act(AutoplaySession& bot)
{
    if (!m_Redeemed && DailyFreeCoinShop::IsCountdownEnded() &&
        bot.Tap(Control(screen().scene, "RedeemReward")))
    {
        m_Redeemed = true;
        bot.ledger().Earn(Amount(TextAt(screen().scene, "Safe/Panel/FreeCoins/Amount")), 0,
                          "the shop's free coins");
        // Keeps the visit acting, so the next steps can dismiss the confirmation.
        return false;
    }
    // The confirmation over the shop goes first.
    return !AutoplayMenuVisits::DismissPopup(bot);
}
