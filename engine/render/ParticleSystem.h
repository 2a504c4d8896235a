#pragma once
// An emitter of camera-facing quads (sparks, stars, dust), simulated in game time: it stands still
// while the time scale is 0. Particles live in the simulation space, so with Local they follow the
// emitter, with World they stay where they were born and with Custom they follow another transform.
// Each system draws its random numbers from its own generator, never from the engine's global one,
// so effects do not change the track's random choices.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <random>
#include <vector>

namespace engine
{

class Transform;

enum class ParticleSystemSimulationSpace
{
    Local,
    World,
    Custom, // the transform in customSimulationSpace; world space when that is gone
};

// A value drawn uniformly between min and max for each new particle.
struct ParticleRange
{
    float min = 1.0f;
    float max = 1.0f;
};

struct ParticleMainModule
{
    float duration = 5.0f; // seconds of one emission cycle
    bool loop = true;      // a one-shot system stops emitting after one cycle
    float startDelay = 0.0f;
    ParticleRange startLifetime{1.0f, 1.0f};
    ParticleRange startSpeed{5.0f, 5.0f};
    ParticleRange startSize{1.0f, 1.0f}; // world units, the side of the quad
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f; // multiplies 9.81 downwards
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;
    bool playOnAwake = true; // restarts whenever the system becomes enabled
};

struct ParticleBurst
{
    float time = 0.0f; // seconds into the cycle
    int count = 10;
};

struct ParticleEmissionModule
{
    bool enabled = true;
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;
};

// Particles start in a cone about `direction` (in the emitter's space), from a ball of `radius`.
struct ParticleShapeModule
{
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float angle = 25.0f; // half-angle in degrees; 180 sends them every way
    float radius = 0.0f;
};

// Colour and size multipliers blended from birth to death.
struct ParticleOverLifetimeModule
{
    glm::vec4 colorFrom{1.0f};
    glm::vec4 colorTo{1.0f};
    float sizeFrom = 1.0f;
    float sizeTo = 1.0f;
};

struct Particle
{
    glm::vec3 position{0.0f}; // simulation space
    glm::vec3 velocity{0.0f}; // simulation space, per second
    glm::vec4 startColor{1.0f};
    float startSize = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;

    glm::vec4 Color(const ParticleOverLifetimeModule& overLifetime) const;
    float Size(const ParticleOverLifetimeModule& overLifetime) const;
};

class ParticleSystem final : public Component
{
public:
    ParticleSystem();

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleOverLifetimeModule overLifetime;

    // Null draws the default soft white dot.
    const std::shared_ptr<Material>& material() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }
    static const std::shared_ptr<Material>& DefaultMaterial();

    // Starts a new cycle unless the system is playing already. withChildren also reaches the
    // particle systems below this object.
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive live out their lives unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits particles at once, playing or not.
    void Emit(int count);

    // From Play until Stop, or until a one-shot cycle has ended and its last particle has died.
    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Emitting; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    // How many particles the settings let live at once: the rate over the longest life, the bursts of a
    // cycle and one for rounding, never more than maxParticles.
    int peakParticleCount() const;
    // Takes the room of the peak now. An effect that comes into the scene shown takes it then; one built
    // hidden calls this so that being shown takes nothing from the heap.
    void ReserveParticles();
    float time() const { return m_Time; } // seconds into the current cycle
    const std::vector<Particle>& particles() const { return m_Particles; }
    glm::mat4 simulationToWorld() const;

    void SetRandomSeed(uint32_t seed) { m_Random.seed(seed); }
    // Advances the system; Update calls it with the frame's game time.
    void Simulate(float deltaTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Restart();
    void MoveParticles(float deltaTime);
    void EmitDuring(float from, float to);
    float Draw(const ParticleRange& range);
    glm::vec3 DrawDirection();

    std::vector<Particle> m_Particles;
    std::shared_ptr<Material> m_Material;
    std::minstd_rand m_Random;
    float m_Time = 0.0f;
    float m_DelayLeft = 0.0f;
    float m_EmitCarry = 0.0f; // fraction of a particle owed by the rate
    bool m_Playing = false;
    bool m_Emitting = false;
};

} // namespace engine
