#include "game/track/placeholders/CollectableInvincibilityController.h"

#include "game/garage/Vehicle.h"
#include "game/vehicle/CharacterCollider.h"

void CollectableInvincibilityController::ResetTime(CharacterInputController& c)
{
    Collectable::ResetTime(c);
    if (CharacterCollider* collider = ColliderOf(c))
    {
        collider->SetInvincible(duration);
    }
}

void CollectableInvincibilityController::Started(CharacterInputController& c)
{
    if (const Vehicle* vehicle = VehicleOf(c))
    {
        duration = WithBars(vehicle->vehicleStats.GetInvincibilityDuration(),
                            vehicle->unlockedStats.invincibilityBars);
    }
    Collectable::Started(c);
    if (CharacterCollider* collider = ColliderOf(c))
    {
        collider->SetInvincible(duration);
    }
}

void CollectableInvincibilityController::Ended(CharacterInputController& c)
{
    Collectable::Ended(c);
    if (CharacterCollider* collider = ColliderOf(c))
    {
        collider->SetInvincibleExplicit(false);
    }
}
