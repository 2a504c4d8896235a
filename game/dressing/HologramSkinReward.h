#pragma once
// The hologram skin: a three-second hold.
#include "game/dressing/HoldDownReward.h"
#include "game/dressing/SkinRewardOn.h"

class HologramSkinReward : public SkinRewardOn<HoldDownReward>
{
};
