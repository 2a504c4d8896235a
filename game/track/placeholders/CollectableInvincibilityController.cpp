/*
 * Ties the power-up to the car's invincibility period: starting and renewing both open a period
 * through StartPeriod, which notes its number, and Ended switches invincibility off only while
 * that number is still current.
 */
#include "game/track/placeholders/CollectableInvincibilityController.h"

#include "game/garage/Vehicle.h"
#include "game/vehicle/CharacterCollider.h"

void CollectableInvincibilityController::ResetTime(CharacterInputController& c)
{
    Collectable::ResetTime(c);
    StartPeriod(c);
}

void CollectableInvincibilityController::Started(CharacterInputController& c)
{
    if (const Vehicle* vehicle = VehicleOf(c))
    {
        // Must be set before StartPeriod, which passes `duration` on to the car.
        duration = WithBars(vehicle->vehicleStats.GetInvincibilityDuration(),
                            vehicle->unlockedStats.invincibilityBars);
    }
    Collectable::Started(c);
    StartPeriod(c);
}

void CollectableInvincibilityController::Ended(CharacterInputController& c)
{
    Collectable::Ended(c);
    CharacterCollider* collider = ColliderOf(c);
    // If this power-up opened period 4 and the car is now on 5, nothing is switched off.
    if (collider != nullptr && collider->invincibilityPeriod() == m_Period)
    {
        collider->SetInvincibleExplicit(false);
    }
}

void CollectableInvincibilityController::StartPeriod(CharacterInputController& c)
{
    if (CharacterCollider* collider = ColliderOf(c))
    {
        collider->SetInvincible(duration);
        m_Period = collider->invincibilityPeriod();
    }
}
