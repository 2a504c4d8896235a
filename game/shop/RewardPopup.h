#pragma once
// The popup that confirms a free payout: "GREAT", then "You've earned", a line break, the amount and the
// currency's name, and one "OK" that dismisses it; every text in the player's language.
#include "game/localization/LocalizationController.h"

#include <string>

class RewardPopup
{
public:
    using Key = LocalizationController::LOCALIZED_STRINGS;

    // `currency` is SHOP_COIN or SHOP_GEM.
    static void ShowEarned(int amount, Key currency);
    // The popup's body for that payout.
    static std::string EarnedText(int amount, Key currency);
};
