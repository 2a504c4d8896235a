/*
 * Switches off the referenced part on contact; an unset reference does nothing.
 */
#include "game/track/placeholders/Obstacle.h"

void Obstacle::Impact(CharacterCollider&)
{
    if (engine::GameObject* reference = obstacleReference.Get())
    {
        reference->SetActive(false);
    }
}
