/*
 * Shows the car's multiplier object from Started until Ended, with a duration taken from the car's
 * statistics and bought bars when a car model is found.
 */
#include "game/track/placeholders/CollectableMultiplierController.h"

#include "game/garage/Vehicle.h"
#include "game/vehicle/CharacterCollider.h"

void CollectableMultiplierController::Started(CharacterInputController& c)
{
    if (const Vehicle* vehicle = VehicleOf(c))
    {
        duration =
            WithBars(vehicle->vehicleStats.GetMultiplierDuration(), vehicle->unlockedStats.multiplierBars);
    }
    Collectable::Started(c);
    ShowMultiplier(c, true);
}

void CollectableMultiplierController::Ended(CharacterInputController& c)
{
    Collectable::Ended(c);
    ShowMultiplier(c, false);
}

void CollectableMultiplierController::ShowMultiplier(const CharacterInputController& c, bool shown) const
{
    const CharacterCollider* collider = ColliderOf(c);
    if (collider == nullptr)
    {
        return;
    }
    // The object is optional: if the collider has none, the power-up still runs its time but
    // switches nothing on or off.
    if (engine::GameObject* multiplier = collider->multiplierSystem.Get())
    {
        multiplier->SetActive(shown);
    }
}
