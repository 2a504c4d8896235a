/*
 * Switches the car's magnet on at the start and off at the end, unless the cheat holds it on.
 * Started settles the duration first; both ends then go through ShowMagnet, which treats the
 * magnet object and its particles as separate, optional parts.
 */
#include "game/track/placeholders/CollectableMagnetController.h"

#include "engine/render/ParticleSystem.h"
#include "game/garage/Vehicle.h"
#include "game/persistence/SaveManager.h"
#include "game/track/run/MagnetSystem.h"
#include "game/vehicle/CharacterCollider.h"

void CollectableMagnetController::Started(CharacterInputController& c)
{
    if (const Vehicle* vehicle = VehicleOf(c))
    {
        duration = WithBars(vehicle->vehicleStats.GetCoinMagnetDuration(), vehicle->unlockedStats.magnetBars);
    }
    Collectable::Started(c);
    ShowMagnet(c, true);
}

void CollectableMagnetController::Ended(CharacterInputController& c)
{
    SaveManager::Create();
    if (SaveManager::instance()->playerCheats.magnet)
    {
        // Returning this early also skips the base Ended, so a looping activation effect stays
        // along with the magnet.
        return;
    }
    Collectable::Ended(c);
    ShowMagnet(c, false);
}

void CollectableMagnetController::ShowMagnet(const CharacterInputController& c, bool shown) const
{
    const CharacterCollider* collider = ColliderOf(c);
    if (collider == nullptr)
    {
        return;
    }
    if (MagnetSystem* magnet = collider->magnetSystem.Get())
    {
        magnet->gameObject().SetActive(shown);
    }
    if (engine::ParticleSystem* particle = collider->magnetParticle.Get())
    {
        particle->gameObject().SetActive(shown);
        // Play follows SetActive so that it is called on an object already switched on.
        if (shown)
        {
            particle->Play();
        }
    }
}
