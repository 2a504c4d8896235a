#pragma once
// What a collectable placeholder puts at a position of its layout, and the key of the catalogue's collectable
// pools. `CollectableController` exposes this type as its own `CollectableController::CollectableType`; its
// order differs from the collected kinds (`CollectableType`): Invincibility and Multiplier are swapped.
#include <cstdint>

enum class PlacedCollectableType : int32_t
{
    Coin = 0,
    Premium = 1,
    Magnet = 2,
    Invincibility = 3,
    Multiplier = 4,
    SuperCoin = 5,
};
