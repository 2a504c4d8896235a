#pragma once
// The physics world's public face: ray casts and overlap queries, the layer pairs that do not block
// character controllers, and the contact step that runs after every FixedUpdate step.
//
// Colliders join the world on OnEnable and leave it on OnDisable; the world follows their Transforms
// (brought up to date at every step and before every query). A contact pair reports when at least one of
// its colliders is a trigger and at least one moves with a CharacterController (the controller itself or
// any collider on its object or below it), and the two do not move with the same controller; two static
// colliders never report. When a pair starts touching, every active and enabled component of each side's
// object gets OnTriggerEnter with the other side's collider, once; when it stops, OnTriggerExit. A pair
// whose collider is disabled or destroyed ends without OnTriggerExit. Whatever a controller's colliders
// pass during Move counts as touching at the next step, so no fast move skips a thin trigger.
//
// Queries allocate nothing: hits go into the caller's buffer. A ray does not meet a collider it starts in.
#include "engine/core/Subsystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <memory>
#include <span>

namespace engine
{

class ContactTracker;
class PhysicsWorld;

class Physics final : public Subsystem
{
public:
    static constexpr float k_Infinity = std::numeric_limits<float>::infinity();

    // Fills `hits` with the nearest hits along the ray, nearest first, and answers how many it wrote.
    static int Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       uint32_t layerMask, std::span<RaycastHit> hits,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static int Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, std::span<RaycastHit> hits,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The nearest hit; `hit` is left alone when there is none.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = k_Infinity, uint32_t layerMask = LayerMask::k_Everything,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Whether anything lies along the ray.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = k_Infinity,
                        uint32_t layerMask = LayerMask::k_Everything,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Fills `results` with the colliders overlapping the box and answers how many it wrote.
    static int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                          std::span<Collider*> results, uint32_t layerMask = LayerMask::k_Everything,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Fills `results` with the colliders whose bounds overlap the axis-aligned box, a little wider than the
    // collider on every side, without testing shapes against it: for callers that go on to read the bounds.
    // They come in the order of their boxes' low corners (along z, then x, then y), however the colliders
    // came and went before.
    static int OverlapBounds(const glm::vec3& center, const glm::vec3& halfExtents,
                             std::span<Collider*> results, uint32_t layerMask = LayerMask::k_Everything,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Character controllers on one layer pass through solid colliders of the other (both ways round).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Brings every collider to its Transform's placement now; queries and steps do it by themselves.
    static void SyncTransforms();
    // A stamp of what queries on these layers meet: while it stays the same, so do their answers (for a
    // caller that keeps answers).
    static uint64_t Revision(uint32_t layerMask);

    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

private:
    friend class Collider;
    friend class CharacterController;

    Physics();
    ~Physics() override;
    // The one instance; it joins the engine loop on first use.
    static Physics& Instance();
    static PhysicsWorld& World();
    static ContactTracker& Contacts();

    void PhysicsStep() override;
    void OnEngineReset() override;

    std::unique_ptr<PhysicsWorld> m_World;
    std::unique_ptr<ContactTracker> m_Contacts;
};

} // namespace engine
