#pragma once
// A big coin worth `coinValue` coins (times the player's coin multiplier). The multiplier never splits it.
#include "game/track/placeholders/Collectable.h"

class CollectableFatCoinController : public Collectable
{
public:
    bool canBeMultiplied = false;
    int coinValue = 1;

    CollectableType GetConsumableType() const override { return CollectableType::FAT_COIN; }
    std::string GetConsumableName() const override { return "Coin"; }
    int GetPrice() const override { return 0; }
    int GetPremiumCost() const override { return 0; }
    void Started(CharacterInputController& c) override;
};
