/*
 * Owns the one physics world and its contact tracker, and forwards the static calls to them. The
 * spatial queries and Revision call Sync first, so they see Transforms moved since the last step.
 * First use of any static call that needs the world creates the instance and adds it to the engine
 * as a subsystem, whose PhysicsStep runs the contact step and whose OnEngineReset empties both
 * parts.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine
{

Physics::Physics() : m_World(std::make_unique<PhysicsWorld>()), m_Contacts(std::make_unique<ContactTracker>())
{
}

// Defined here, where PhysicsWorld and ContactTracker are complete types, as unique_ptr needs to
// delete them; the header only declares them.
Physics::~Physics() = default;

Physics& Physics::Instance()
{
    static Physics instance;
    // A static initializer runs once, so the instance is registered a single time, after it is
    // constructed. The comma expression only supplies a value to store.
    static const bool registered = (Engine::AddSubsystem(instance), true);
    (void)registered;
    return instance;
}

PhysicsWorld& Physics::World()
{
    return *Instance().m_World;
}

ContactTracker& Physics::Contacts()
{
    return *Instance().m_Contacts;
}

void Physics::PhysicsStep()
{
    m_Contacts->Step(*m_World);
}

void Physics::OnEngineReset()
{
    // Clearing drops recorded and previous pairs without any OnTriggerExit, so contacts from
    // before the reset neither end nor carry over into the next step.
    m_Contacts->Clear();
    m_World->Clear();
}

int Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                     uint32_t layerMask, std::span<RaycastHit> hits, QueryTriggerInteraction triggers)
{
    PhysicsWorld& world = World();
    world.Sync();
    return world.Raycast(origin, direction, maxDistance, layerMask, triggers, hits);
}

int Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, std::span<RaycastHit> hits,
                     QueryTriggerInteraction triggers)
{
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hits, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsWorld& world = World();
    world.Sync();
    return world.RaycastClosest(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers)
{
    // The closest-hit query needs somewhere to write, so the hit goes into a local that is thrown
    // away.
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

int Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                        std::span<Collider*> results, uint32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsWorld& world = World();
    world.Sync();
    return world.OverlapBox(center, halfExtents, rotation, layerMask, triggers, results);
}

int Physics::OverlapBounds(const glm::vec3& center, const glm::vec3& halfExtents,
                           std::span<Collider*> results, uint32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsWorld& world = World();
    world.Sync();
    return world.OverlapBounds(center, halfExtents, layerMask, triggers, results);
}

// Needs no Sync: the setting concerns pairs of layers, not where colliders are.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    World().SetIgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    return World().IgnoresLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms()
{
    World().Sync();
}

uint64_t Physics::Revision(uint32_t layerMask)
{
    PhysicsWorld& world = World();
    // Transforms moved since the last Sync must reach the world before the stamp is read, or a
    // caller could keep an outdated answer.
    world.Sync();
    return world.Revision(layerMask);
}

} // namespace engine
