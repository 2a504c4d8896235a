#pragma once
// The kinds of collected things, the keys of the player's consumable stock. The stored integer values are
// part of the save file, so they never change. `Collectable` exposes this type as its own
// `Collectable::CollectableType`.
#include <cstdint>

enum class CollectableType : int32_t
{
    COIN = 0,
    PREMIUM = 1,
    MAGNET = 2,
    MULTIPLIER = 3,
    INVINCIBILITY = 4,
    FAT_COIN = 5,
};
