#pragma once
// The multiplier power-up: while it runs the car's multiplier zone splits every coin ahead into two.
#include "game/track/placeholders/Collectable.h"

class CollectableMultiplierController : public Collectable
{
public:
    CollectableType GetConsumableType() const override { return CollectableType::MULTIPLIER; }
    std::string GetConsumableName() const override { return "Multiplier"; }
    int GetPrice() const override { return 100; }
    int GetPremiumCost() const override { return 100; }
    void Started(CharacterInputController& c) override;
    void Ended(CharacterInputController& c) override;

private:
    void ShowMultiplier(const CharacterInputController& c, bool shown) const;
};
