/*
 * Emits, moves and ages particles one time step at a time. Update hands the frame's game time to
 * Simulate, which moves the living particles, then spends the step on the start delay and on
 * pieces of emission cycles, each going through EmitDuring to Emit. When a cycle that does not
 * loop runs out, emitting ends first and playing ends once no particle is left. Positions and
 * velocities are kept in simulation space, so both Emit and MoveParticles go through the inverse
 * of simulationToWorld, which needs a space without zero scale.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/BorrowedList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WithRoom.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
constexpr float k_Gravity = 9.81f;
// Lower limit for a cycle in Simulate. With a duration of 0 its loop would take steps of 0 and,
// for a looping system, never end.
constexpr float k_ShortestCycle = 0.01f;

std::shared_ptr<Texture> MakeSoftDot()
{
    constexpr int k_Size = 32;
    std::vector<uint8_t> pixels(static_cast<size_t>(k_Size * k_Size * 4), 255u);
    for (int y = 0; y < k_Size; ++y)
    {
        for (int x = 0; x < k_Size; ++x)
        {
            // Adding one half measures from the pixel's centre, so offsets run from -0.484 to
            // 0.484 and the dot sits evenly in the picture.
            const glm::vec2 offset((static_cast<float>(x) + 0.5f) / k_Size - 0.5f,
                                   (static_cast<float>(y) + 0.5f) / k_Size - 0.5f);
            // Falls from about 1 in the middle to 0 at half the picture's width; the clamp keeps
            // the corners at 0. Squaring it below softens the rim: a falloff of 0.5 gives an alpha
            // of 63.
            const float falloff = std::clamp(1.0f - glm::length(offset) * 2.0f, 0.0f, 1.0f);
            pixels[static_cast<size_t>((y * k_Size + x) * 4 + 3)] =
                static_cast<uint8_t>(255.0f * falloff * falloff);
        }
    }
    return std::make_shared<Texture>(k_Size, k_Size, std::move(pixels));
}

constexpr size_t k_NestedSystemRoom = 16; // the systems of one effect with its children

// Pick-ups play their effects every few frames; the room is taken as the program starts.
std::vector<ParticleSystem*> s_SpareSystems = WithRoom<ParticleSystem*>(k_NestedSystemRoom);

template <class Call> void ForSystems(ParticleSystem& self, bool withChildren, Call call)
{
    if (!withChildren)
    {
        call(self);
        return;
    }
    BorrowedList<ParticleSystem*> systems(s_SpareSystems);
    self.gameObject().GetComponentsInChildren<ParticleSystem>(*systems, true);
    for (ParticleSystem* system : *systems)
    {
        call(*system);
    }
}
} // namespace

// A lifetime of 0 or less counts as the end of life, which also avoids the division by zero.
glm::vec4 Particle::Color(const ParticleOverLifetimeModule& overLifetime) const
{
    const float t = lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    return startColor * glm::mix(overLifetime.colorFrom, overLifetime.colorTo, t);
}

float Particle::Size(const ParticleOverLifetimeModule& overLifetime) const
{
    const float t = lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    return startSize * glm::mix(overLifetime.sizeFrom, overLifetime.sizeTo, t);
}

// Seeds count up from 1, so systems with equal settings do not start with the same seed, yet
// creating them in the same order gives the same seeds in the next run.
ParticleSystem::ParticleSystem()
{
    static uint32_t s_NextSeed = 1;
    m_Random.seed(s_NextSeed++);
}

// Made on the first call and shared from then on, so a change to this material shows in each
// system drawn with it.
const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial()
{
    static const std::shared_ptr<Material> material = []
    {
        auto made = Material::Create(glm::vec4(1.0f), "Default-Particle");
        made->SetMainTexture(MakeSoftDot());
        made->SetBlendMode(BlendMode::Transparent);
        made->SetLit(false);
        return made;
    }();
    return material;
}

void ParticleSystem::Play(bool withChildren)
{
    ForSystems(*this, withChildren,
               [](ParticleSystem& system)
               {
                   if (!system.m_Playing)
                   {
                       system.Restart();
                   }
               });
}

// Both flags drop at once, so isPlaying is false while old particles may still be alive. They go
// on moving and dying because MoveParticles does not look at the flags.
void ParticleSystem::Stop(bool withChildren, bool clear)
{
    ForSystems(*this, withChildren,
               [clear](ParticleSystem& system)
               {
                   system.m_Playing = false;
                   system.m_Emitting = false;
                   if (clear)
                   {
                       system.m_Particles.clear();
                   }
               });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForSystems(*this, withChildren, [](ParticleSystem& system) { system.m_Particles.clear(); });
}

// Leaves m_Particles alone, so survivors of an earlier run live on into the new one; OnEnable
// clears them itself before calling this.
void ParticleSystem::Restart()
{
    m_Playing = true;
    m_Emitting = true;
    m_Time = 0.0f;
    m_DelayLeft = main.startDelay;
    m_EmitCarry = 0.0f;
}

glm::mat4 ParticleSystem::simulationToWorld() const
{
    switch (main.simulationSpace)
    {
    case ParticleSystemSimulationSpace::Local:
        return transform().localToWorldMatrix();
    case ParticleSystemSimulationSpace::Custom:
        if (const Transform* space = main.customSimulationSpace.Get())
        {
            return space->localToWorldMatrix();
        }
        return glm::mat4(1.0f);
    case ParticleSystemSimulationSpace::World:
        break;
    }
    return glm::mat4(1.0f);
}

void ParticleSystem::Emit(int count)
{
    if (count <= 0)
    {
        return;
    }
    const glm::mat4 worldToSimulation = glm::inverse(simulationToWorld());
    const glm::mat4& emitter = transform().localToWorldMatrix();
    const glm::quat emitterRotation = transform().rotation();
    // The count is taken anew in each round, and what does not fit is dropped, not owed: with 995
    // alive and a maximum of 1000, Emit(10) adds 5.
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i)
    {
        // Volume grows with the cube of the radius, so the cube root keeps particles from crowding
        // at the centre: a draw of 0.125 lands at half the radius.
        const glm::vec3 localOffset =
            shape.radius > 0.0f ? DrawDirection() * shape.radius * std::cbrt(Draw({0, 1})) : glm::vec3(0.0f);
        const glm::vec3 worldPosition = glm::vec3(emitter * glm::vec4(localOffset, 1.0f));
        // Uses the emitter's rotation without its scale, so scaling the emitter does not change
        // the world speed. The direction is a fresh draw, independent of the starting offset.
        const glm::vec3 worldVelocity = emitterRotation * DrawDirection() * Draw(main.startSpeed);
        Particle particle;
        particle.position = glm::vec3(worldToSimulation * glm::vec4(worldPosition, 1.0f));
        // The w of 0 leaves the translation out, as a velocity must be turned and scaled but not
        // shifted; the position above uses 1.
        particle.velocity = glm::vec3(worldToSimulation * glm::vec4(worldVelocity, 0.0f));
        particle.startColor = main.startColor;
        particle.startSize = Draw(main.startSize);
        particle.lifetime = Draw(main.startLifetime);
        m_Particles.push_back(particle);
    }
}

// A range of 1 to 3 with a draw of 0.25 gives 1.5. Equal ends still use up a random number, so the
// sequence does not depend on the range.
float ParticleSystem::Draw(const ParticleRange& range)
{
    std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
    return range.min + (range.max - range.min) * distribution(m_Random);
}

glm::vec3 ParticleSystem::DrawDirection()
{
    const glm::vec3 axis =
        glm::length(shape.direction) > 0.0f ? glm::normalize(shape.direction) : glm::vec3(0, 1, 0);
    // At 0 degrees the result is the axis itself, at 90 a half sphere and at 180 the whole sphere,
    // since cosTheta then runs from -1 to 1.
    const float halfAngle = glm::radians(std::clamp(shape.angle, 0.0f, 180.0f));
    // Uniform over the spherical cap: cos of the polar angle is uniform between cos(halfAngle) and 1.
    const float cosTheta = 1.0f - Draw({0.0f, 1.0f}) * (1.0f - std::cos(halfAngle));
    // Rounding could put a tiny negative number under the root, which would give NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Draw({0.0f, glm::two_pi<float>()});
    // The helper must not be parallel to the axis, or the cross product would be zero and could
    // not be normalized. The x axis steps in when the axis is nearly vertical.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 other = glm::cross(axis, side);
    return axis * cosTheta + (side * std::cos(phi) + other * std::sin(phi)) * sinTheta;
}

// A rate of 10 with a longest life of 1 second and one burst of 10 gives 10 + 1 + 10 = 21.
int ParticleSystem::peakParticleCount() const
{
    const float lifetime = std::max({main.startLifetime.min, main.startLifetime.max, 0.0f});
    int peak = static_cast<int>(std::ceil(std::max(emission.rateOverTime, 0.0f) * lifetime)) + 1;
    for (const ParticleBurst& burst : emission.bursts)
    {
        peak += std::max(burst.count, 0);
    }
    return std::clamp(peak, 0, std::max(main.maxParticles, 0));
}

void ParticleSystem::ReserveParticles()
{
    m_Particles.reserve(static_cast<size_t>(peakParticleCount()));
}

void ParticleSystem::OnEnable()
{
    // The room is taken when the system comes into the scene rather than when its effect first plays.
    ReserveParticles();
    if (main.playOnAwake)
    {
        m_Particles.clear();
        Restart();
    }
}

void ParticleSystem::Update()
{
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float deltaTime)
{
    if (deltaTime <= 0.0f)
    {
        return;
    }
    // Moving comes before emitting, so particles born in this step start at age 0 where they were
    // emitted.
    MoveParticles(deltaTime);
    float remaining = deltaTime;
    // Only the rest of the step goes to emission: a delay of 0.03 in a step of 0.05 leaves 0.02.
    if (m_Emitting && m_DelayLeft > 0.0f)
    {
        const float waited = std::min(m_DelayLeft, remaining);
        m_DelayLeft -= waited;
        remaining -= waited;
    }
    const float duration = std::max(main.duration, k_ShortestCycle);
    // Cuts the step at the end of a cycle so that a long frame still passes each burst. With a
    // duration of 1, a time of 0.9 and 0.3 remaining, it emits for 0.9 to 1 and then for 0 to 0.2.
    // Without looping, the rest of the step is dropped.
    while (m_Emitting && remaining > 0.0f)
    {
        const float step = std::min(remaining, duration - m_Time);
        EmitDuring(m_Time, m_Time + step);
        m_Time += step;
        remaining -= step;
        if (m_Time >= duration)
        {
            m_Time = 0.0f;
            m_Emitting = main.loop;
        }
    }
    // A system waiting out its delay is still emitting, so it is not taken for finished.
    if (m_Playing && !m_Emitting && m_Particles.empty())
    {
        m_Playing = false;
    }
}

void ParticleSystem::MoveParticles(float deltaTime)
{
    if (m_Particles.empty())
    {
        return;
    }
    const glm::mat4 worldToSimulation = glm::inverse(simulationToWorld());
    // Gravity points down in the world, so it is turned into simulation space, where the
    // velocities are; a tilted local space would otherwise pull sideways.
    const glm::vec3 gravity =
        glm::vec3(worldToSimulation * glm::vec4(0.0f, -k_Gravity * main.gravityModifier, 0.0f, 0.0f));
    for (Particle& particle : m_Particles)
    {
        particle.age += deltaTime;
        // Velocity changes before position, so the new speed already counts: with a modifier of 1,
        // a step of 0.1 from rest falls 0.0981.
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitDuring(float from, float to)
{
    // Simulate still advances the cycle while emission is off, so bursts passed in that time are
    // not made up for.
    if (!emission.enabled)
    {
        return;
    }
    int count = 0;
    for (const ParticleBurst& burst : emission.bursts)
    {
        // The start counts and the end does not, so a burst on the border of two steps fires once.
        // Its time has to lie below the cycle's duration to be reached.
        if (burst.time >= from && burst.time < to)
        {
            count += burst.count;
        }
    }
    // Carries the fraction between steps, or a low rate would emit nothing: 10 per second at 0.016
    // seconds owes 0.16 a step, so the seventh reaches 1.12, emits one and keeps 0.12.
    m_EmitCarry += emission.rateOverTime * (to - from);
    const float whole = std::floor(m_EmitCarry);
    m_EmitCarry -= whole;
    Emit(count + static_cast<int>(whole));
}

} // namespace engine
