#pragma once
// The gold skin: five quick taps.
#include "game/dressing/ConsecutiveTapsReward.h"
#include "game/dressing/SkinRewardOn.h"

class GoldSkinReward : public SkinRewardOn<ConsecutiveTapsReward>
{
};
