#pragma once
// A gem: picked up, it adds one gem to the record and to the run.
#include "game/track/placeholders/Collectable.h"

class CollectablePremiumController : public Collectable
{
public:
    CollectableType GetConsumableType() const override { return CollectableType::PREMIUM; }
    std::string GetConsumableName() const override { return "test"; }
    int GetPrice() const override { return 0; }
    int GetPremiumCost() const override { return 0; }
    void Started(CharacterInputController& c) override;
};
