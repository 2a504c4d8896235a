#pragma once
// A secret sequence of swipes anywhere on the screen earns one special skin. It listens to the swipe
// detector while it is enabled and its code is not empty.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/dressing/IReward.h"
#include "game/vehicle/SwipeSequence.h"

#include <string>

class Character;

class SwipeSequenceReward : public engine::Component, public IReward
{
public:
    FerroSDK::SwipeSequence sequence; // its secretCode is scene data
    std::string skinName;
    engine::Sprite popupUnlockSprite;
    engine::Ref<Character> character;

    void RedeemReward() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
