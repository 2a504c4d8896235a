#pragma once
// The buying shared by the garage and the dressing room: a price in coins and gems is paid from the player
// record all at once or not at all, and every purchase is reported (ZUM_VIRTUAL_PURCHASE) with what was
// bought under its kind. The caller saves the record right after its whole change.
#include "engine/assets/Json.h"
#include "game/services/analytics/AnalyticsController.h"

class VirtualPurchase
{
public:
    static bool CanPay(int coins, int gems);
    // Takes the price when the record can pay all of it; false, taking nothing, when it cannot.
    static bool Pay(int coins, int gems);
    static void Report(ANALYTICS_PROPERTY kind, const engine::Json& item);
};
