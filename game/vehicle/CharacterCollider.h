#pragma once
// The car's hit box. Sorts every trigger contact by the other object's layer: pick-ups, obstacle hits (or
// harmless bumps while invincible), triggered track content and moving ramps. Runs the invincibility blink
// and the boost fade, halves the box while sliding and records the last crash for the results screen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "game/vehicle/EmissionOverride.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace engine
{
class BoxCollider;
class ParticleSystem;
} // namespace engine

class Character;
class CharacterInputController;
class MagnetSystem;

// The last crash of the run, as the results screen reads it.
struct DeathEvent
{
    std::string character;
    std::string obstacleType;
    std::string themeUsed;
    int coins = 0;
    int premium = 0;
    int score = 0;
    float worldDistance = 0.0f;
};

class CharacterCollider : public engine::Component
{
public:
    static inline const glm::vec3 k_SlidingColliderScale{1.0f, 0.5f, 1.0f};
    static inline const glm::vec3 k_NotSlidingColliderScale{1.0f, 2.0f, 1.0f};
    static constexpr float k_DefaultInvinsibleTime = 2.0f;
    static constexpr const char* k_Coin = "Coin";
    static constexpr const char* k_Powerup = "Powerup";
    static constexpr const char* k_Crash = "Crash";
    static constexpr const char* k_Bump = "Bump";
    static constexpr std::array<const char*, 5> k_Awesome{"Awesome01", "Yay01", "Yay02", "Yay03", "Yay04"};
    static constexpr std::array<const char*, 2> k_Ops{"Ops01", "Ops02"};

    engine::Ref<CharacterInputController> controller;
    engine::Ref<MagnetSystem> magnetSystem;
    engine::Ref<engine::GameObject> multiplierSystem;
    engine::Ref<engine::ParticleSystem> koParticle;
    engine::Ref<engine::ParticleSystem> collisionParticle;
    engine::Ref<engine::ParticleSystem> invicibleParticle;
    engine::Ref<engine::ParticleSystem> magnetParticle;
    engine::Ref<engine::ParticleSystem> collisionCollectable;

    bool canPlayVoicedSound = true;
    // A boost timer runs; one car, so one flag for the class.
    static inline bool isBoosting = false;

    bool isInvincible() const { return m_Invincible; }
    const DeathEvent& deathData() const { return m_DeathData; }

    // Prepares for a run start or a continue.
    void Init();
    // Halves the box's height keeping its bottom (true), or restores it (false).
    void Slide(bool sliding);
    // Whether a walkable lies within `distance` along the local direction (x, y, 0.75), slanted forward.
    bool IsWalkableNear(const glm::vec3& direction, float distance);
    // Starts, or restarts from zero, an invincibility period of `timer` seconds.
    void SetInvincible(float timer);
    // Counts the periods SetInvincible started: whoever started one can tell whether it still runs.
    int invincibilityPeriod() const { return m_InvinciblePeriod; }
    void SetInvincibleExplicit(bool invincible) { m_Invincible = invincible; }
    // Stops the blinking and restores the emission colours; the flag stays until the next Init.
    void DisableInvincibility();
    // Boost for the car's own boost duration.
    void Boost(float powerBoost);
    void Boost(float powerBoost, float timer);
    void PopulateStopData();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OnCollectableContact(engine::GameObject& other);
    void OnObstacleContact(engine::Collider& other);
    static void OnTriggerableContact(engine::GameObject& other);
    void GatherGlows();
    const Character* Driver() const;
    engine::BoxCollider* Box();
    void RestoreEmission();
    engine::Routine InvincibleTimer(float timer);
    engine::Routine BoostTimer(float timer);
    engine::Routine CrashSound();
    engine::Routine PowerUpSound();

    bool m_Invincible = false;
    int m_InvinciblePeriod = 0;
    DeathEvent m_DeathData;
    engine::Ref<engine::BoxCollider> m_Collider;
    // The blink shows on the driver's and the car's renderers, never on their shared materials.
    EmissionOverride m_DriverGlow;
    EmissionOverride m_CarGlow;
    float m_boostTime = 0.0f;
    engine::RoutineHandle m_InvincibleCoroutine;
    engine::RoutineHandle m_BoostCoroutine;
    std::array<engine::RaycastHit, 1> m_SideHits;
};
