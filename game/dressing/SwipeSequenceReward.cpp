/*
 * Redeems the skin when the swipe sequence calls back, and listens only between OnEnable and
 * OnDisable because the callback holds this.
 */
#include "game/dressing/SwipeSequenceReward.h"

#include "game/dressing/HiddenSkinReward.h"
#include "game/vehicle/Character.h"

void SwipeSequenceReward::OnEnable()
{
    sequence.Listen([this] { RedeemReward(); });
}

void SwipeSequenceReward::OnDisable()
{
    sequence.StopListening();
}

void SwipeSequenceReward::RedeemReward()
{
    HiddenSkinReward::Redeem(character.Get(), skinName, popupUnlockSprite);
}
