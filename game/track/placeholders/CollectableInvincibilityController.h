#pragma once
// The invincibility power-up: obstacles only bump the car while it runs. A renewal restarts the car's
// invincibility period too. Its end cuts short only the period it started: a later one (the hit recovery's,
// the continue's) runs on.
#include "game/track/placeholders/Collectable.h"

class CollectableInvincibilityController : public Collectable
{
public:
    CollectableType GetConsumableType() const override { return CollectableType::INVINCIBILITY; }
    std::string GetConsumableName() const override { return "Invincibility"; }
    int GetPrice() const override { return 100; }
    int GetPremiumCost() const override { return 0; }
    void ResetTime(CharacterInputController& c) override;
    void Started(CharacterInputController& c) override;
    void Ended(CharacterInputController& c) override;

private:
    void StartPeriod(CharacterInputController& c);

    int m_Period = -1; // the car's invincibility period this power-up started last
};
