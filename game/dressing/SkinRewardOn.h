#pragma once
// A hidden gesture that earns one special skin: the gesture comes from `Gesture`, the earning from
// HiddenSkinReward. The hub's scenery sets the driver model it shows.
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/dressing/HiddenSkinReward.h"
#include "game/vehicle/Character.h"

#include <string>

template <class Gesture> class SkinRewardOn : public Gesture
{
public:
    std::string skinName; // the accessory's accessoryName
    engine::Sprite popupUnlockSprite;
    engine::Ref<Character> character;

    void RedeemReward() override { HiddenSkinReward::Redeem(character.Get(), skinName, popupUnlockSprite); }
};
