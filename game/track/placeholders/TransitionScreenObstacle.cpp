/*
 * Adds a screen flash and lane change to the base impact, for invincible cars alone.
 */
#include "game/track/placeholders/TransitionScreenObstacle.h"

#include "game/ui/TransitionScreen.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

void TransitionScreenObstacle::Impact(CharacterCollider& characterCollider)
{
    Obstacle::Impact(characterCollider);
    if (!characterCollider.isInvincible())
    {
        return;
    }
    // The callback holds a Ref to the controller and its own copy of lane, so it does not depend
    // on this obstacle still existing when it runs.
    engine::Ref<CharacterInputController> controller = characterCollider.controller;
    TransitionScreen::Instance()->TurnOn(
        [controller, target = lane]
        {
            if (controller)
            {
                controller->ForceChangeLane(target);
            }
            TransitionScreen::Instance()->TurnOff(k_FlashTime, k_FlashTime);
        },
        k_FlashTime);
}
