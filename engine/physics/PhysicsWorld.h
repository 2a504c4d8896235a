#pragma once
// Internal: the collision world behind Physics. It holds one collision object per enabled collider, keeps
// it placed where the collider's Transform says, and offers the queries and sweeps the public calls and
// CharacterController::Move are made of. Nothing here allocates per query.
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine
{

class CharacterController;
class ContactTracker;
struct ColliderProxy;

// The first solid surface a sweep met.
struct SweepHit
{
    float fraction = 1.0f; // of the motion travelled before touching
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // of the surface met, facing the mover
    Collider* collider = nullptr;
};

class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider& collider);
    // Takes the collider out of every query. Its collision object stays in the broadphase, parked, for the
    // collider to come back to without the broadphase allocating again (colliders are disabled and enabled
    // as objects are pooled and shown).
    void Remove(Collider& collider);
    // Removes the collider for good, parked or not.
    void Forget(Collider& collider);
    // Forgets every collider; they take part again on their next OnEnable.
    void Clear();
    static bool Contains(const Collider& collider);
    // Counts the colliders that joined or left the world.
    uint64_t memberships() const { return m_Memberships; }
    // Changes whenever a collider on these layers joins or leaves the world or is placed or shaped anew, an
    // object changes layer or a collider its trigger flag: while it stays, every query on the layers
    // answers the same. The world must be in sync.
    uint64_t Revision(uint32_t layerMask) const;

    // Brings every collision object to its Transform's present placement and its collider's shape.
    void Sync();
    void Sync(const Collider& collider);

    // The controllers in the world, in the order they joined.
    const std::vector<CharacterController*>& controllers() const { return m_Controllers; }
    // The character controller a collider moves with: on its object or an ancestor, else none.
    static CharacterController* ControllerOf(const Collider& collider);

    void SetIgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool IgnoresLayerCollision(int layerA, int layerB) const;

    // Queries; the world must be in sync.
    int Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                QueryTriggerInteraction triggers, std::span<RaycastHit> hits);
    bool RaycastClosest(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit);
    int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                   uint32_t layerMask, QueryTriggerInteraction triggers, std::span<Collider*> results);
    int OverlapBounds(const glm::vec3& center, const glm::vec3& halfExtents, uint32_t layerMask,
                      QueryTriggerInteraction triggers, std::span<Collider*> results);

    // Contact candidates: colliders that form a pair with `collider` (one of the two a trigger, the two
    // not moving with the same controller) and touch it now, or are met when it moves by `motion` from
    // its present placement. Found colliders are added to `out` once; those `known` knows as touching
    // `collider` already are passed over untested.
    void CollectTouching(const Collider& collider, const ContactTracker& known, std::vector<Collider*>& out);
    void CollectSwept(const Collider& collider, const glm::vec3& motion, const ContactTracker& known,
                      std::vector<Collider*>& out);

    // Character motion: `controller`'s capsule with its middle at `from`.
    bool SweepSolid(const CharacterController& controller, const glm::vec3& from, const glm::vec3& motion,
                    SweepHit& hit);
    // The smallest push that takes the capsule at `center` out of the solid colliders it sinks into.
    glm::vec3 Penetration(const CharacterController& controller, const glm::vec3& center);

private:
    struct Bullet;

    // Makes the collider's collision object, out of every query until the collider is added.
    void Park(Collider& collider);
    void ParkHidden(const CharacterController& controller);
    void SyncProxy(ColliderProxy& proxy);
    void Changed(const Collider& collider);
    void Rebalance();
    using ProxyList = std::vector<std::unique_ptr<ColliderProxy>>;
    static std::unique_ptr<ColliderProxy> TakeOut(ProxyList& list, ColliderProxy& proxy);
    static void PutIn(ProxyList& list, std::unique_ptr<ColliderProxy> proxy);
    void PlaceCapsule(const CharacterController& controller, const glm::vec3& center);

    std::unique_ptr<Bullet> m_Bullet;
    ProxyList m_Proxies; // the colliders in the world
    ProxyList m_Parked;  // those removed, their objects still in Bullet's world and out of every query
    // Transform::moves() and Collider::shapeChanges() at the last full sync.
    uint64_t m_SyncedMoves = ~0ull;
    uint64_t m_SyncedShapes = ~0ull;
    uint64_t m_Memberships = 0;
    std::array<uint64_t, 32> m_LayerChanges{}; // what Revision adds up
    bool m_Grown = false; // an object joined the broadphase since its trees were last rebalanced
    std::vector<CharacterController*> m_Controllers;
    std::vector<Collider*> m_Hidden;            // ParkHidden's list, kept for its room
    std::array<uint32_t, 32> m_IgnoredLayers{}; // bit b of entry a: layers a and b do not block
};

} // namespace engine
