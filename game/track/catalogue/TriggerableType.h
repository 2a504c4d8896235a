#pragma once
// The kinds of triggered track content; `TriggerableController` exposes this type as its own
// `TriggerableController::TriggerableType`. The catalogue keys its triggered-object pools by it.
#include <cstdint>

enum class TriggerableType : int32_t
{
    Movable = 0,
    Booster = 1,
    Tunnel = 2,
    FallFromSky = 3,
    Tutorial = 4,
};
