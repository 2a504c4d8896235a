#pragma once
// The Santa hat: a three-second hold on its own object.
#include "game/dressing/HoldDownReward.h"
#include "game/dressing/SkinRewardOn.h"

class SantaHatReward : public SkinRewardOn<HoldDownReward>
{
};
