/*
 * Marks the pad as triggered and plays the sound even if no car is found, then hands the boost and
 * its duration to the car's collider.
 */
#include "game/track/placeholders/TriggerableBoosterController.h"

#include "game/audio/SoundManager.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

void TriggerableBoosterController::OnTrigger()
{
    Triggerable::OnTrigger();
    SoundManager::Instance()->PlayGameSound(k_BoostSound, k_BoostVolume);
    const CharacterInputController* car = Car();
    if (CharacterCollider* collider = car != nullptr ? car->characterCollider.Get() : nullptr)
    {
        collider->Boost(static_cast<float>(powerBoost), time);
    }
}
