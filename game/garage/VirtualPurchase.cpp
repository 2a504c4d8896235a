/*
 * Checks a price against the player record, deducts it, and sends purchase events; paying and
 * reporting are separate calls.
 */
#include "game/garage/VirtualPurchase.h"

#include "game/persistence/SaveManager.h"

bool VirtualPurchase::CanPay(int coins, int gems)
{
    // Negative amounts are refused because subtracting them in Pay would add currency. A price of
    // 0 in both passes unless a balance is negative.
    const PlayerData& record = SaveManager::instance()->playerData;
    return coins >= 0 && gems >= 0 && record.coins >= coins && record.premium >= gems;
}

bool VirtualPurchase::Pay(int coins, int gems)
{
    if (!CanPay(coins, gems))
    {
        return false;
    }
    PlayerData& record = SaveManager::instance()->playerData;
    record.coins -= coins;
    record.premium -= gems;
    return true;
}

void VirtualPurchase::Report(ANALYTICS_PROPERTY kind, const engine::Json& item)
{
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_VIRTUAL_PURCHASE,
                                         {{AnalyticsController::GetReadableEventName(kind), item}});
}
