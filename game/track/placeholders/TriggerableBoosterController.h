#pragma once
// A boost pad: when the car drives over it, the car gets `powerBoost` extra speed for `time` seconds.
#include "game/track/placeholders/Triggerable.h"

class TriggerableBoosterController : public Triggerable
{
public:
    static constexpr const char* k_BoostSound = "Boost";
    static constexpr float k_BoostVolume = 0.25f;

    int powerBoost = 20;
    float time = 1.0f;

    void OnTrigger() override;
};
