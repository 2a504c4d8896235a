#pragma once
// The magnet power-up: while it runs the car's magnet pulls coins and gems in. The test room's magnet switch
// keeps it on when its time is up.
#include "game/track/placeholders/Collectable.h"

class CollectableMagnetController : public Collectable
{
public:
    CollectableType GetConsumableType() const override { return CollectableType::MAGNET; }
    std::string GetConsumableName() const override { return "Magnet"; }
    int GetPrice() const override { return 100; }
    int GetPremiumCost() const override { return 0; }
    void Started(CharacterInputController& c) override;
    void Ended(CharacterInputController& c) override;

private:
    void ShowMagnet(const CharacterInputController& c, bool shown) const;
};
