/*
 * Carries a pick-up through its life: Started zeroes the clock and hangs a copy of the effect on
 * the car, Tick adds frame time until `duration` is reached, and Ended removes a looping effect.
 * Tick only lowers `m_Active`; calling Ended and Dispose is left to the owner of the pick-up.
 * Subclasses that take their length from the car overwrite `duration` before they call the base
 * Started. The pay-out and the lookups of car and collider are shared helpers for them.
 */
#include "game/track/placeholders/Collectable.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/garage/Vehicle.h"
#include "game/persistence/SaveManager.h"
#include "game/util/Saturating.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

void Collectable::ResetTime(CharacterInputController&)
{
    // `m_Active` stays as it is: a renewal extends a running power-up but does not revive one that
    // Tick has already expired.
    m_SinceStart = 0.0f;
}

bool Collectable::CanBeUsed(CharacterInputController&)
{
    return true;
}

void Collectable::Started(CharacterInputController& c)
{
    m_SinceStart = 0.0f;
    const engine::ParticleSystem* effect = activatedParticle.Get();
    if (effect == nullptr)
    {
        return;
    }
    engine::GameObject* copy = engine::Instantiate(effect->gameObject());
    if (copy == nullptr)
    {
        return;
    }
    // A one-shot effect cleans up after itself; a looping one lasts until Ended.
    if (!effect->main.loop)
    {
        engine::Destroy(copy, effect->main.duration);
    }
    if (const CharacterCollider* collider = c.characterCollider.Get())
    {
        copy->transform().SetParent(&collider->transform(), true);
    }
    // Set after parenting, so the template's local position counts as an offset from the collider.
    copy->transform().SetLocalPosition(effect->transform().localPosition());
    m_ParticleSpawned = copy->GetComponent<engine::ParticleSystem>();
}

void Collectable::Tick(CharacterInputController&)
{
    m_SinceStart += engine::Time::deltaTime();
    // A `duration` of 0 expires on the first Tick, since the comparison includes equality.
    if (m_SinceStart >= duration)
    {
        m_Active = false;
    }
}

void Collectable::Ended(CharacterInputController&)
{
    const engine::ParticleSystem* spawned = m_ParticleSpawned.Get();
    // A one-shot effect got its timed removal in Started, so only a looping one is left to remove
    // here.
    if (spawned != nullptr && spawned->main.loop)
    {
        engine::Destroy(&spawned->gameObject());
    }
}

void Collectable::Dispose()
{
    engine::Destroy(&gameObject());
}

void Collectable::PayCoins(CharacterInputController& c, int coinValue)
{
    // Must come before instance(), which is dereferenced on the next line.
    SaveManager::Create();
    PlayerData& record = SaveManager::instance()->playerData;
    // One product feeds both sums, so the record and the run are offered the same amount:
    // multiplier 2 and value 5 give 10 to each.
    const int amount = Saturating::Multiply(record.coinMultiplier, coinValue);
    record.coins = Saturating::Add(record.coins, amount);
    c.SetCoins(Saturating::Add(c.coins(), amount));
}

const Vehicle* Collectable::VehicleOf(const CharacterInputController& c) const
{
    const Character* character = c.character.Get();
    const Vehicle* vehicle = character != nullptr ? character->vehicle.Get() : nullptr;
    if (vehicle == nullptr)
    {
        engine::Log::Error(GetConsumableName() + " '" + name() +
                           "': the driver model has no car, so the power-up lasts its own " +
                           std::to_string(duration) + " s");
    }
    return vehicle;
}

CharacterCollider* Collectable::ColliderOf(const CharacterInputController& c) const
{
    CharacterCollider* collider = c.characterCollider.Get();
    if (collider == nullptr)
    {
        engine::Log::Error(GetConsumableName() + " '" + name() + "': the car has no collider to act on");
    }
    return collider;
}

float Collectable::WithBars(float carDuration, int bars)
{
    // With no bars the result is the car's own duration; each bar adds the same fixed share.
    return carDuration + VehicleStats::BAR_CONSUMABLE_VALUE * static_cast<float>(bars);
}
