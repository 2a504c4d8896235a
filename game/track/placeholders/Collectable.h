#pragma once
// Base of every collectable object: coins and gems pay out when started, timed power-ups run on the car
// until their time is up. The car starts, renews and ends them; the run state ticks the running ones.
// Power-up time is game time, so it stands still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/persistence/CollectableType.h"

#include <string>

namespace engine
{
class ParticleSystem;
} // namespace engine

class CharacterCollider;
class CharacterInputController;
class Vehicle;

class Collectable : public engine::Component
{
public:
    using CollectableType = ::CollectableType;

    float duration = 0.0f; // seconds a timed power-up lasts
    bool shouldPlaySound = true;
    std::string icon;       // the name of a picture in the content folder
    std::string fillSprite; // the name of a picture in the content folder
    // An effect template shown on the car while the power-up runs; may be absent.
    engine::Ref<engine::ParticleSystem> activatedParticle;

    bool active() const { return m_Active; }
    bool isClone() const { return m_IsClone; }
    void SetIsClone(bool isClone) { m_IsClone = isClone; }
    float timeActive() const { return m_SinceStart; }

    virtual CollectableType GetConsumableType() const = 0;
    virtual std::string GetConsumableName() const = 0;
    virtual int GetPrice() const = 0;       // in coins
    virtual int GetPremiumCost() const = 0; // in gems
    virtual void ResetTime(CharacterInputController& c);
    virtual bool CanBeUsed(CharacterInputController& c);
    virtual void Started(CharacterInputController& c);
    virtual void Tick(CharacterInputController& c);
    virtual void Ended(CharacterInputController& c);
    // Removes the object once the car is done with the pick-up.
    virtual void Dispose();

protected:
    // Adds the record's coin multiplier times `coinValue` to the record and to the run's coins.
    static void PayCoins(CharacterInputController& c, int coinValue);
    // The car model of the run, whose statistics and bought bars set a power-up's duration; null (logged)
    // when the driver model has none, and the power-up keeps its template's `duration`.
    const Vehicle* VehicleOf(const CharacterInputController& c) const;
    // The car's hit box, which carries the magnet, the multiplier and the invincibility; null (logged) when
    // the car has none.
    CharacterCollider* ColliderOf(const CharacterInputController& c) const;
    // Seconds a power-up lasts for `bars` bought bars on top of the car's own duration.
    static float WithBars(float carDuration, int bars);

    bool m_Active = true;
    bool m_IsClone = false;
    float m_SinceStart = 0.0f;
    engine::Ref<engine::ParticleSystem> m_ParticleSpawned;
};
