/*
 * Sets the particle system's custom simulation space once, in Start. If the particle system or the
 * grandparent is missing, an error is logged and the particle settings stay as they were. Moving
 * the object to another parent later does not change the space.
 */
#include "game/util/ParticleSimulationSpace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

void ParticleSimulationSpace::Start()
{
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (particles == nullptr)
    {
        engine::Log::Error("ParticleSimulationSpace on '" + name() + "': no particle system on the object");
        return;
    }
    engine::Transform* parent = transform().parent();
    // For Car > Wheel > Puffs the space is Car; an object at the root, or directly below it, has
    // none.
    engine::Transform* space = parent != nullptr ? parent->parent() : nullptr;
    if (space == nullptr)
    {
        engine::Log::Error("ParticleSimulationSpace on '" + name() +
                           "': the object has no grandparent to follow");
        return;
    }
    particles->main.simulationSpace = engine::ParticleSystemSimulationSpace::Custom;
    particles->main.customSimulationSpace = space;
}
