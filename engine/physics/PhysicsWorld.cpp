/*
 * Mirrors colliders into a Bullet collision world and answers ray, overlap, contact and sweep
 * queries against it; nothing here steps a simulation. A collider has at most one ColliderProxy,
 * held in m_Proxies while it takes part or in m_Parked while it stays in Bullet's trees without a
 * user pointer, which makes the query filters pass it over. Add, Remove and Forget move proxies
 * between those states, and SyncProxy copies Transform and shape into Bullet. Queries see the
 * places of the last sync, so Sync must run after objects move and before results are wanted. The
 * callback structs choose what Bullet tests and gather the hits.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/WithRoom.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SureOverlap.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace engine
{

struct ColliderProxy
{
    // Colliders come and go as objects are shown and hidden; their proxies reuse the same blocks.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* proxy, std::size_t size) noexcept { BlockPool::Give(proxy, size); }

    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, kept at hand for the sync
    // Has to match the proxy's real position, because TakeOut finds it by this number alone. PutIn
    // and TakeOut keep it current.
    size_t index = 0;                     // in the world's list of proxies or of parked ones
    // Declared before the object, which points at it without owning it, so the shape is destroyed
    // after the object.
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    glm::mat4 matrix{std::numeric_limits<float>::quiet_NaN()}; // never equal: the first sync places it
    glm::vec3 scale{-1.0f};
    // The collider's shapeRevision() at the last build; a difference means the shape has to be
    // built again.
    uint32_t revision = 0;
    uint64_t syncedAt = 0; // Transform::moves() when last placed
};

// Members are built from top to bottom and destroyed in reverse. The world points at the
// dispatcher, broadphase and configuration and still uses them in its own destructor, so it has to
// stay last.
struct PhysicsWorld::Bullet
{
    // Without deferral the broadphase searches its trees for overlapping pairs each time an object
    // is added or moved, work that is wasted when no pairs are kept.
    Bullet() { broadphase.m_deferedcollide = true; }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    // Every query walks the broadphase's trees; none reads its pairs, so none are kept (a pair cache would
    // grow with every collider placed or moved).
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

namespace
{
// Room for the colliders of a run in full swing, in the world and parked, so that none of its frames
// grows the lists.
constexpr size_t k_ProxyRoom = 8192;
// Floor for half extents and radii, so a collider declared or scaled to zero still gives Bullet a
// shape with some volume.
constexpr float k_MinExtent = 1e-3f;
constexpr float k_BoxMargin = 0.01f;
// Callers may pass an infinite distance; capping it keeps the ray's end point finite.
constexpr float k_MaxRayDistance = 1e5f;
// Sinking less than this is left alone; the skin width keeps the capsule clear anyway.
constexpr float k_PenetrationSlop = 1e-3f;
// A sweep ignores surfaces it moves along or away from, or it could never leave the ground it stands on.
constexpr float k_ApproachEpsilon = 1e-4f;

btVector3 ToBullet(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}
// Bullet's constructor takes w last, while glm::quat's takes it first, so the components must be
// named one by one.
btQuaternion ToBullet(const glm::quat& q)
{
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 ToGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

// Null for a parked object, whose user pointer is unset, so callers have to check the result.
Collider* ColliderOf(const btCollisionObject* object)
{
    return object != nullptr ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

Collider* ColliderOf(const btBroadphaseProxy* proxy)
{
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

float MinComponent(const glm::vec3& v)
{
    return std::min({v.x, v.y, v.z});
}

// Puts `fresh` in the slot, over the shape there when it is of the same kind: a collider resized while the
// game runs (a slide, a pulse) then takes nothing from the heap.
template <class Shape> void Assign(std::unique_ptr<btCollisionShape>& slot, const Shape& fresh)
{
    // Equal shape types mean the same concrete class, which is what makes the cast below valid. A
    // different kind replaces the shape and frees the old one, so the caller must hand the new
    // pointer to the collision object, as SyncProxy does.
    if (slot != nullptr && slot->getShapeType() == fresh.getShapeType())
    {
        static_cast<Shape&>(*slot) = fresh;
    }
    else
    {
        slot = std::make_unique<Shape>(fresh);
    }
}

// Builds the shape from dimensions already scaled.
void BuildShape(const ColliderShape& shape, std::unique_ptr<btCollisionShape>& slot)
{
    switch (shape.kind)
    {
    case ColliderShapeKind::Box:
    {
        // Bullet takes half extents: a size of 2 by 1 by 0 becomes 1, 0.5 and 0.001.
        const glm::vec3 half = glm::max(shape.size * 0.5f, glm::vec3(k_MinExtent));
        btBoxShape box(ToBullet(half));
        // A box's margin is taken out of its inside, so it must stay below the smallest half
        // extent. With 0.5 the margin is 0.01; with 0.001 it shrinks to 0.0004.
        box.setMargin(std::min(k_BoxMargin, 0.4f * MinComponent(half)));
        Assign(slot, box);
        return;
    }
    case ColliderShapeKind::Sphere:
        Assign(slot, btSphereShape(std::max(shape.radius, k_MinExtent)));
        return;
    case ColliderShapeKind::Ramp:
    {
        // The ramp is a wedge of six points that climbs toward +z. A size of 2 by 1 by 4 slopes
        // from y = -0.5 at z = -2 up to y = 0.5 at z = 2, with its upright face at z = 2.
        const glm::vec3 h = glm::max(shape.size * 0.5f, glm::vec3(k_MinExtent));
        auto hull = std::make_unique<btConvexHullShape>();
        for (float x : {-h.x, h.x})
        {
            hull->addPoint(btVector3(x, -h.y, -h.z), false);
            hull->addPoint(btVector3(x, -h.y, h.z), false);
            hull->addPoint(btVector3(x, h.y, h.z), false);
        }
        // The points were added with false to skip the bounds update on each of them, so the
        // bounds have to be computed once here, before the hull is used.
        hull->recalcLocalAabb();
        // A hull's margin lies outside its points; without one the slope is exactly where it is declared.
        hull->setMargin(0.0f);
        // A hull is made anew on each build and does not go through Assign, so resizing a ramp
        // does allocate.
        slot = std::move(hull);
        return;
    }
    case ColliderShapeKind::Capsule:
    {
        const float radius = std::max(shape.radius, k_MinExtent);
        // Bullet wants the length between the centres of the two caps, not the full height. Height
        // 2 with radius 0.5 gives 1; a height below twice the radius gives 0, which is a plain
        // sphere.
        Assign(slot, btCapsuleShape(radius, std::max(shape.height - 2.0f * radius, 0.0f)));
        return;
    }
    }
    // Reached when the kind matches no case. A tiny sphere keeps the slot from being null, which
    // SyncProxy and the sweeps rely on.
    Assign(slot, btSphereShape(k_MinExtent));
}

glm::vec3 WorldNormal(const btVector3& normal, const btCollisionObject* object, bool normalInWorldSpace)
{
    // The basis holds just the object's rotation. Scale is already built into the shape, so it
    // cannot skew the normal.
    const btVector3 world = normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    return glm::normalize(ToGlm(world));
}

// What the ray and overlap callbacks ask before Bullet runs its exact test. Parked objects fail on
// the null collider, then the layer mask and the trigger setting decide.
struct QueryFilter
{
    uint32_t layerMask;
    QueryTriggerInteraction triggers;

    bool Accepts(const btBroadphaseProxy* proxy) const
    {
        const Collider* collider = ColliderOf(proxy);
        return collider != nullptr && LayerMask::Contains(layerMask, collider->gameObject().layer()) &&
               !(triggers == QueryTriggerInteraction::Ignore && collider->isTrigger());
    }
};

// Keeps the nearest hits that fit in the caller's buffer.
struct BufferRayCallback final : btCollisionWorld::RayResultCallback
{
    BufferRayCallback(QueryFilter queryFilter, std::span<RaycastHit> buffer, const glm::vec3& rayOrigin,
                      const glm::vec3& rayDirection, float rayLength)
        : filter(queryFilter), hits(buffer), origin(rayOrigin), direction(rayDirection), length(rayLength)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    // Returns the closest fraction untouched, still 1, so Bullet does not shorten the ray after a
    // hit and goes on to report the colliders behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        RaycastHit hit;
        // The fraction runs from 0 to 1 along the ray: 0.25 on a ray of length 40 is a distance of
        // 10.
        hit.distance = result.m_hitFraction * length;
        hit.point = origin + direction * hit.distance;
        hit.normal = WorldNormal(result.m_hitNormalLocal, result.m_collisionObject, normalInWorldSpace);
        hit.collider = ColliderOf(result.m_collisionObject);
        if (count < hits.size())
        {
            hits[count++] = hit;
        }
        else
        {
            // With the buffer full, a nearer hit takes the place of the farthest. If it holds 3
            // and 8, a hit at 5 replaces the 8 and one at 9 is dropped. The buffer cannot be empty
            // here, because Raycast returns early for an empty one.
            auto farthest = std::max_element(hits.begin(), hits.end(),
                                             [](const RaycastHit& a, const RaycastHit& b)
                                             { return a.distance < b.distance; });
            if (farthest->distance > hit.distance)
            {
                *farthest = hit;
            }
        }
        return m_closestHitFraction;
    }

    QueryFilter filter;
    std::span<RaycastHit> hits;
    size_t count = 0;
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
};

// Adds just the filter. The base class keeps the nearest hit and shortens the ray as it goes, so
// farther colliders can be skipped.
struct ClosestRayCallback final : btCollisionWorld::ClosestRayResultCallback
{
    ClosestRayCallback(QueryFilter queryFilter, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), filter(queryFilter)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    QueryFilter filter;
};

// Bullet may report several points for one pair, hence the search. It scans the whole vector,
// which also covers items the caller had put there earlier.
template <class T> void PushUnique(std::vector<T*>& out, T* item)
{
    if (item != nullptr && std::find(out.begin(), out.end(), item) == out.end())
    {
        out.push_back(item);
    }
}

// Collects the colliders that truly overlap a probe, each once, until the caller's buffer is full.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback
{
    OverlapCallback(QueryFilter queryFilter, const btCollisionObject& probeObject,
                    std::span<Collider*> buffer)
        : filter(queryFilter), probe(probeObject), results(buffer)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override
    {
        // Bullet also reports shapes that are merely close, with the gap as a positive distance.
        if (point.getDistance() > 0.0f)
        {
            return 0;
        }
        // Bullet may hand over the pair in either order, so the side that is not the probe has to
        // be picked by address.
        const btCollisionObject* other =
            a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
        Collider* collider = ColliderOf(other);
        // Marks the end of the filled part. The duplicate search must stop there, since the slots
        // beyond it hold whatever the caller left in them.
        const auto found = results.begin() + static_cast<std::ptrdiff_t>(count);
        if (collider != nullptr && count < results.size() &&
            std::find(results.begin(), found, collider) == found)
        {
            results[count++] = collider;
        }
        return 0;
    }

    QueryFilter filter;
    const btCollisionObject& probe;
    std::span<Collider*> results;
    size_t count = 0;
};

// Collects colliders by their boxes alone, without an exact shape test. The count check in process
// keeps writes inside the buffer and also covers an empty one.
struct BoundsCallback final : btBroadphaseAabbCallback
{
    BoundsCallback(QueryFilter queryFilter, std::span<Collider*> buffer, const btVector3& boxLow,
                   const btVector3& boxHigh)
        : filter(queryFilter), results(buffer), low(boxLow), high(boxHigh)
    {
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        // A tree's box may be wider than the collider's own after a move; the proxy keeps the exact one.
        if (count < results.size() && filter.Accepts(proxy) &&
            TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, low, high))
        {
            results[count++] = ColliderOf(proxy);
        }
        return true;
    }

    QueryFilter filter;
    std::span<Collider*> results;
    size_t count = 0;
    btVector3 low;
    btVector3 high;
};

// The pairs that report contacts: one side a trigger, the two not moving with the same controller. A pair
// already known is not tested again.
bool FormsContact(const Collider& self, const CharacterController* group, const Collider& other,
                  const ContactTracker& known)
{
    // A null group means that self belongs to no controller and rules nobody out. Without that
    // check two colliders that both have no controller would compare equal and never report a
    // contact.
    return &other != &self && (self.isTrigger() || other.isTrigger()) &&
           (group == nullptr || PhysicsWorld::ControllerOf(other) != group) && !known.Knows(self, other);
}

// Finds what touches one collider. Results come from two places: needsCollision adds sure overlaps
// itself, and addSingleResult adds those that Bullet's exact test confirms.
struct ContactCallback final : btCollisionWorld::ContactResultCallback
{
    ContactCallback(const Collider& selfCollider, const btCollisionObject& selfObject,
                    const ContactTracker& knownPairs, std::vector<Collider*>& found)
        : self(selfCollider), object(selfObject), group(PhysicsWorld::ControllerOf(selfCollider)),
          known(knownPairs), out(found)
    {
    }

    // A pair that surely overlaps is touching without Bullet's contact test.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        Collider* other = ColliderOf(proxy);
        if (other == nullptr || !FormsContact(self, group, *other, known))
        {
            return false;
        }
        // The answer is false although the pair touches: it has just been recorded, and false
        // spares Bullet the costly test.
        if (SureOverlap::Between(object, *static_cast<const btCollisionObject*>(proxy->m_clientObject)))
        {
            PushUnique(out, other);
            return false;
        }
        return true;
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override
    {
        const btCollisionObject* other =
            a->getCollisionObject() == &object ? b->getCollisionObject() : a->getCollisionObject();
        PushUnique(out, ColliderOf(other));
        return 0;
    }

    const Collider& self;
    const btCollisionObject& object;
    const CharacterController* group;
    const ContactTracker& known;
    std::vector<Collider*>& out;
};

// Finds what a collider passes on its way, so that a fast one does not skip a thin trigger between
// two positions.
struct SweptCallback final : btCollisionWorld::ConvexResultCallback
{
    SweptCallback(const Collider& selfCollider, const ContactTracker& knownPairs,
                  std::vector<Collider*>& found)
        : self(selfCollider), group(PhysicsWorld::ControllerOf(selfCollider)), known(knownPairs), out(found)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const Collider* other = ColliderOf(proxy);
        return other != nullptr && FormsContact(self, group, *other, known);
    }

    // The closest fraction stays at 1, so every collider along the way is met.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override
    {
        PushUnique(out, ColliderOf(result.m_hitCollisionObject));
        return m_closestHitFraction;
    }

    const Collider& self;
    const CharacterController* group;
    const ContactTracker& known;
    std::vector<Collider*>& out;
};

// Whether a controller's capsule is stopped by this collider.
bool Blocks(const PhysicsWorld& world, const CharacterController& controller, const btBroadphaseProxy* proxy)
{
    const Collider* other = ColliderOf(proxy);
    // Triggers never stop a capsule, nor do colliders that belong to the same controller, which
    // would otherwise hold it in place. The search for the other's controller comes after the
    // cheaper checks.
    return other != nullptr && !other->isTrigger() && PhysicsWorld::ControllerOf(*other) != &controller &&
           !world.IgnoresLayerCollision(controller.gameObject().layer(), other->gameObject().layer());
}

// Keeps the nearest solid hit that the capsule is moving into. The motion must not be zero,
// because the direction is normalized here; SweepSolid checks that first.
struct SolidSweepCallback final : btCollisionWorld::ClosestConvexResultCallback
{
    SolidSweepCallback(const PhysicsWorld& physicsWorld, const CharacterController& mover,
                       const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), world(physicsWorld), controller(mover),
          direction((to - from).normalized())
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(world, controller, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Moving along +z over a floor with normal +y gives a dot of 0, so the floor is ignored;
        // falling straight onto it gives -1, so it counts. Returning the unchanged fraction keeps
        // the best hit so far and lets the sweep go on.
        if (normal.dot(direction) > -k_ApproachEpsilon)
        {
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const PhysicsWorld& world;
    const CharacterController& controller;
    btVector3 direction;
};

// Finds the one deepest contact of a capsule and the push that undoes it. Pushes are not summed,
// so a capsule stuck in two colliders is told about the deeper one.
struct PenetrationCallback final : btCollisionWorld::ContactResultCallback
{
    PenetrationCallback(const PhysicsWorld& physicsWorld, const CharacterController& mover,
                        const btCollisionObject& moverObject)
        : world(physicsWorld), controller(mover), object(moverObject)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(world, controller, proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        // Bullet gives overlap as a negative distance: -0.05 against a floor becomes a depth of
        // 0.05 and a push of 0.05 upward. A later contact of 0.02 does not replace it.
        const float depth = -point.getDistance();
        if (depth > k_PenetrationSlop && depth > deepest)
        {
            // The normal on B points from B toward A.
            const btVector3 away =
                a->getCollisionObject() == &object ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            push = ToGlm(away) * depth;
            deepest = depth;
        }
        return 0;
    }

    const PhysicsWorld& world;
    const CharacterController& controller;
    const btCollisionObject& object;
    glm::vec3 push{0.0f};
    float deepest = 0.0f;
};
} // namespace

PhysicsWorld::PhysicsWorld()
    : m_Bullet(std::make_unique<Bullet>()), m_Proxies(WithRoom<std::unique_ptr<ColliderProxy>>(k_ProxyRoom)),
      m_Parked(WithRoom<std::unique_ptr<ColliderProxy>>(k_ProxyRoom))
{
}

// Clear has to run while m_Bullet is alive, since it takes the objects out of the collision world.
// It also writes to the colliders, so those still listed must exist.
PhysicsWorld::~PhysicsWorld()
{
    Clear();
}

// Takes a proxy out in constant time by swapping it with the last, so the list keeps no order.
// Removing index 1 of 5 moves the last proxy from 4 to 1 and updates its index. The proxy must be
// in the given list, and the caller owns the result: dropping it destroys the proxy.
std::unique_ptr<ColliderProxy> PhysicsWorld::TakeOut(ProxyList& list, ColliderProxy& proxy)
{
    const size_t index = proxy.index;
    if (index + 1 != list.size())
    {
        std::swap(list[index], list.back());
        list[index]->index = index;
    }
    std::unique_ptr<ColliderProxy> taken = std::move(list.back());
    list.pop_back();
    return taken;
}

// Works for both lists. The index must be taken before the push, while size() is still the
// position the proxy will get.
void PhysicsWorld::PutIn(ProxyList& list, std::unique_ptr<ColliderProxy> proxy)
{
    proxy->index = list.size();
    list.push_back(std::move(proxy));
}

// Brings a collider into the queries; a second call does nothing. One without a proxy is parked
// first, so new and returning colliders take the same path out of m_Parked.
void PhysicsWorld::Add(Collider& collider)
{
    if (collider.m_Proxy != nullptr)
    {
        return;
    }
    if (collider.m_Parked == nullptr)
    {
        Park(collider);
    }
    std::unique_ptr<ColliderProxy> proxy = TakeOut(m_Parked, *collider.m_Parked);
    collider.m_Parked = nullptr;
    // From here on the filters can see the object, because they recognise a live collider by this
    // pointer.
    proxy->object.setUserPointer(&collider);
    // Sync does not visit parked proxies, so the collider may have moved or been resized since it
    // was parked and has to be placed now.
    SyncProxy(*proxy);
    collider.m_Proxy = proxy.get();
    PutIn(m_Proxies, std::move(proxy));
    ++m_Memberships;
    // SyncProxy reports a change just when something moved or was reshaped. A collider that
    // returns to the same spot changes query results too, so it is counted here.
    Changed(collider);
    if (auto* controller = dynamic_cast<CharacterController*>(&collider))
    {
        m_Controllers.push_back(controller);
        ParkHidden(*controller);
    }
}

// Makes the proxy and enters it in Bullet, but sets no user pointer, so queries do not find it
// until Add.
void PhysicsWorld::Park(Collider& collider)
{
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->transform = &collider.transform();
    // Bullet works out an object's bounds when it is added, so shape and transform must be set
    // before that.
    SyncProxy(*proxy);
    m_Bullet->world.addCollisionObject(&proxy->object);
    // Tells the next Sync to rebalance the trees, even if nothing has moved.
    m_Grown = true;
    collider.m_Parked = proxy.get();
    PutIn(m_Parked, std::move(proxy));
}

// A controller's colliders that are not shown yet (a power-up's, enabled when it is picked up) join the world
// parked with it, so that their first showing, in the middle of a run, takes nothing from the heap.
void PhysicsWorld::ParkHidden(const CharacterController& controller)
{
    // A member used as scratch space, so its capacity is kept from one call to the next.
    std::vector<Collider*>& hidden = m_Hidden;
    hidden.clear();
    controller.gameObject().GetComponentsInChildren<Collider>(hidden, true);
    for (Collider* collider : hidden)
    {
        // Checking both pointers prevents a second proxy for the same collider.
        if (collider->m_Proxy == nullptr && collider->m_Parked == nullptr && !collider->isActiveAndEnabled())
        {
            Park(*collider);
        }
    }
}

// Hides a collider from queries but leaves its object in Bullet's trees, so showing it again
// allocates no proxy and adds no leaf. Use Forget before a collider is destroyed, as the parked
// proxy still points to it.
void PhysicsWorld::Remove(Collider& collider)
{
    ColliderProxy* proxy = collider.m_Proxy;
    if (proxy == nullptr)
    {
        return;
    }
    // Every query passes over an object without a collider.
    proxy->object.setUserPointer(nullptr);
    collider.m_Proxy = nullptr;
    collider.m_Parked = proxy;
    ++m_Memberships;
    Changed(collider);
    // Has an effect just for a controller; the address of another collider matches nothing in the
    // list.
    std::erase(m_Controllers, &collider);
    PutIn(m_Parked, TakeOut(m_Proxies, *proxy));
}

// Drops a collider for good. Calling Remove first leaves a single case to handle, a parked proxy,
// or none if the collider was never known.
void PhysicsWorld::Forget(Collider& collider)
{
    Remove(collider);
    if (ColliderProxy* parked = collider.m_Parked)
    {
        // Must come before TakeOut, whose unused result destroys the proxy at once and would leave
        // Bullet with a dangling pointer.
        m_Bullet->world.removeCollisionObject(&parked->object);
        collider.m_Parked = nullptr;
        TakeOut(m_Parked, *parked);
    }
}

void PhysicsWorld::Clear()
{
    for (ProxyList* list : {&m_Proxies, &m_Parked})
    {
        for (const auto& proxy : *list)
        {
            // Objects leave Bullet and colliders lose their pointers before the list is cleared,
            // because clearing destroys the proxies.
            m_Bullet->world.removeCollisionObject(&proxy->object);
            proxy->collider->m_Proxy = nullptr;
            proxy->collider->m_Parked = nullptr;
        }
        list->clear();
    }
    m_Controllers.clear();
    ++m_Memberships;
    // The counters go up rather than back to zero; after a reset, a caller could meet a Revision
    // value it had seen before and keep stale results.
    for (uint64_t& changes : m_LayerChanges)
    {
        ++changes;
    }
    // Ignored layer pairs are lost as well and have to be set again after a Clear.
    m_IgnoredLayers.fill(0);
}

// False for a parked collider, even though Bullet still holds its object.
bool PhysicsWorld::Contains(const Collider& collider)
{
    return collider.m_Proxy != nullptr;
}

void PhysicsWorld::Sync()
{
    // Nothing moved and no shape changed since the last sync: every proxy is in place.
    if (!m_Grown && Transform::moves() == m_SyncedMoves && Collider::shapeChanges() == m_SyncedShapes)
    {
        return;
    }
    // Parked proxies are left out, which keeps hidden colliders free of cost; Add places them when
    // they return.
    for (const auto& proxy : m_Proxies)
    {
        // A proxy placed at move count 40 is synced again if its Transform moved at 43, and
        // skipped if it last moved at 38. A resize does not show in the move count, so the
        // revision is compared too.
        if (proxy->transform->movedAt() > proxy->syncedAt ||
            proxy->revision != proxy->collider->shapeRevision())
        {
            SyncProxy(*proxy);
        }
    }
    m_SyncedMoves = Transform::moves();
    m_SyncedShapes = Collider::shapeChanges();
    // Rebalancing comes after the loop, so the leaves are arranged by the boxes they have just
    // been given.
    if (m_Grown)
    {
        Rebalance();
    }
}

// Objects join segment by segment along the road, and the trees Bullet grows from them one at a time get
// about as deep as they are long: a query then walks most of them, and a walk that deep outgrows the room
// Bullet keeps on the stack for it and takes from the heap. One pass over the leaves after objects joined
// (each taken out and put back where it fits best) keeps them shallow without taking from the heap.
void PhysicsWorld::Rebalance()
{
    m_Grown = false;
    // The broadphase keeps two trees, one for objects that moved lately and one for those at rest,
    // and a query walks both.
    for (btDbvt& tree : m_Bullet->broadphase.m_sets)
    {
        tree.optimizeIncremental(tree.m_leaves);
    }
}

// Places one collider at once, without waiting for the full pass. The synced counters stay as they
// are, so the next full Sync still sees what else moved. It also undoes PlaceCapsule, whose NaN
// matrix never compares equal in SyncProxy.
void PhysicsWorld::Sync(const Collider& collider)
{
    if (collider.m_Proxy != nullptr)
    {
        SyncProxy(*collider.m_Proxy);
    }
}

// Copies one collider's state into Bullet in up to two steps: the shape is rebuilt when its
// revision or scale changed, and the transform is set whenever anything did. It must not rely on
// m_Proxy, because Park and Add call it before that is set.
void PhysicsWorld::SyncProxy(ColliderProxy& proxy)
{
    const Collider& collider = *proxy.collider;
    const Transform& transform = *proxy.transform;
    const glm::mat4& matrix = transform.localToWorldMatrix();
    // Recorded even when the matrix turns out equal, so Sync does not come back to this proxy
    // until it moves again.
    proxy.syncedAt = Transform::moves();
    const bool shapeCurrent = proxy.shape != nullptr && proxy.revision == collider.shapeRevision();
    if (shapeCurrent && matrix == proxy.matrix)
    {
        return;
    }
    proxy.matrix = matrix;
    Changed(collider);
    const ColliderShape shape = collider.shape();
    // A mirrored object has negative scale, and shape dimensions have to be positive.
    const glm::vec3 scale = glm::abs(transform.lossyScale());
    if (!shapeCurrent || scale != proxy.scale)
    {
        BuildShape(shape.Scaled(scale), proxy.shape);
        // BuildShape may have replaced the shape rather than overwritten it, so the object's
        // pointer has to be set again.
        proxy.object.setCollisionShape(proxy.shape.get());
        proxy.revision = collider.shapeRevision();
        proxy.scale = scale;
    }
    // Capsules stay upright whatever the object's rotation.
    const glm::quat rotation =
        shape.kind == ColliderShapeKind::Capsule ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : transform.rotation();
    // The centre goes through the full Transform, so a capsule's offset still turns and scales
    // with its object while the capsule itself stays upright.
    proxy.object.setWorldTransform(
        btTransform(ToBullet(rotation), ToBullet(transform.TransformPoint(shape.center))));
    // There is no handle yet when Park calls this; adding the object computes its box. Later the
    // box must follow by hand, or queries would look for the collider at its old place.
    if (proxy.object.getBroadphaseHandle() != nullptr)
    {
        m_Bullet->world.updateSingleAabb(&proxy.object);
    }
}

void PhysicsWorld::Changed(const Collider& collider)
{
    // A layer without a bit is outside the range of the counters and must not be used as an index.
    if (LayerMask::Bit(collider.gameObject().layer()) != 0)
    {
        ++m_LayerChanges[static_cast<size_t>(collider.gameObject().layer())];
    }
}

// Sums the counters that can affect a query with this mask; an equal value for the same mask means
// that earlier results hold. With counts of 7 and 3 for the masked layers and 5 from the two
// global counters it is 15; a move in one of those layers makes it 16, and one in another layer
// leaves it at 15. Values for different masks cannot be compared.
uint64_t PhysicsWorld::Revision(uint32_t layerMask) const
{
    uint64_t revision = GameObject::layerChanges() + Collider::triggerChanges();
    for (size_t layer = 0; layer < m_LayerChanges.size(); ++layer)
    {
        revision += LayerMask::Contains(layerMask, static_cast<int>(layer)) ? m_LayerChanges[layer] : 0;
    }
    return revision;
}

// Null when no controller is found. The contact callbacks look it up once for their own collider
// and keep it, since each call searches the parents again.
CharacterController* PhysicsWorld::ControllerOf(const Collider& collider)
{
    return collider.GetComponentInParent<CharacterController>();
}

// Stored in both directions, so a lookup needs one row: ignoring 3 and 5 sets bit 5 in row 3 and
// bit 3 in row 5. It affects what stops a controller; raycasts, overlaps and trigger contacts here
// do not consult it.
void PhysicsWorld::SetIgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (LayerMask::Bit(layerA) == 0 || LayerMask::Bit(layerB) == 0)
    {
        return;
    }
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    if (ignore)
    {
        m_IgnoredLayers[a] |= LayerMask::Bit(layerB);
        m_IgnoredLayers[b] |= LayerMask::Bit(layerA);
    }
    else
    {
        m_IgnoredLayers[a] &= ~LayerMask::Bit(layerB);
        m_IgnoredLayers[b] &= ~LayerMask::Bit(layerA);
    }
}

bool PhysicsWorld::IgnoresLayerCollision(int layerA, int layerB) const
{
    // The first test guards the array index and must stay ahead of the lookup.
    return LayerMask::Bit(layerA) != 0 &&
           LayerMask::Contains(m_IgnoredLayers[static_cast<size_t>(layerA)], layerB);
}

int PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          uint32_t layerMask, QueryTriggerInteraction triggers, std::span<RaycastHit> hits)
{
    const float length = std::min(maxDistance, k_MaxRayDistance);
    // Written as a negation so that a NaN distance is refused as well. A zero direction has to be
    // caught because normalizing it would give NaN.
    if (hits.empty() || !(length > 0.0f) || glm::dot(direction, direction) <= 0.0f)
    {
        return 0;
    }
    const glm::vec3 unit = glm::normalize(direction);
    BufferRayCallback callback({layerMask, triggers}, hits, origin, unit, length);
    m_Bullet->world.rayTest(ToBullet(origin), ToBullet(origin + unit * length), callback);
    const auto end = hits.begin() + static_cast<std::ptrdiff_t>(callback.count);
    // Hits arrive in the order Bullet meets them, so only now do they become nearest first; slots
    // past the count are left alone.
    std::sort(hits.begin(), end,
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(callback.count);
}

// Like Raycast but for one hit, which lets Bullet cut the ray short. When it returns false, the
// caller's hit is unchanged.
bool PhysicsWorld::RaycastClosest(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit)
{
    const float length = std::min(maxDistance, k_MaxRayDistance);
    if (!(length > 0.0f) || glm::dot(direction, direction) <= 0.0f)
    {
        return false;
    }
    // With a unit direction, distances come out in world units however long the given vector was.
    const glm::vec3 unit = glm::normalize(direction);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    ClosestRayCallback callback({layerMask, triggers}, from, to);
    m_Bullet->world.rayTest(from, to, callback);
    if (!callback.hasHit())
    {
        return false;
    }
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.collider = ColliderOf(callback.m_collisionObject);
    return true;
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             uint32_t layerMask, QueryTriggerInteraction triggers,
                             std::span<Collider*> results)
{
    if (results.empty())
    {
        return 0;
    }
    // Negative extents count as positive, and flat boxes get the same minimum thickness as box
    // colliders.
    const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(k_MinExtent));
    btBoxShape box(ToBullet(half));
    box.setMargin(std::min(k_BoxMargin, 0.4f * MinComponent(half)));
    // The probe lives on the stack and never joins the collision world, so it cannot find itself
    // and leaves nothing to remove.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(center)));
    OverlapCallback callback({layerMask, triggers}, probe, results);
    m_Bullet->world.contactTest(&probe, callback);
    return static_cast<int>(callback.count);
}

// A coarser and cheaper test than OverlapBox: both sides are boxes along the axes, so a collider
// can be reported although its actual shape lies outside the region.
int PhysicsWorld::OverlapBounds(const glm::vec3& center, const glm::vec3& halfExtents, uint32_t layerMask,
                                QueryTriggerInteraction triggers, std::span<Collider*> results)
{
    const glm::vec3 half = glm::abs(halfExtents);
    const btVector3 low = ToBullet(center - half);
    const btVector3 high = ToBullet(center + half);
    BoundsCallback callback({layerMask, triggers}, results, low, high);
    m_Bullet->world.getBroadphase()->aabbTest(low, high, callback);
    // In the order of their boxes' low corners, along z, then x, then y: an order that depends neither on the
    // shape of the broadphase's trees nor on which object slots were free when the colliders were made.
    const auto found = results.begin() + static_cast<std::ptrdiff_t>(callback.count);
    std::sort(results.begin(), found,
              [](const Collider* a, const Collider* b)
              {
                  // m_Proxy is set for each result, since the filter accepts just objects with a
                  // user pointer, which parked ones lack. A low corner at z = 2, x = 5 sorts
                  // before one at z = 4, x = -3; equal corners fall back to the object's index.
                  const btVector3& x = a->m_Proxy->object.getBroadphaseHandle()->m_aabbMin;
                  const btVector3& y = b->m_Proxy->object.getBroadphaseHandle()->m_aabbMin;
                  return std::make_tuple(x.z(), x.x(), x.y(), a->Id().index) <
                         std::make_tuple(y.z(), y.x(), y.y(), b->Id().index);
              });
    return static_cast<int>(callback.count);
}

// Adds to the caller's list without clearing it. A parked collider touches nothing, so the list
// then stays as it was.
void PhysicsWorld::CollectTouching(const Collider& collider, const ContactTracker& known,
                                   std::vector<Collider*>& out)
{
    if (collider.m_Proxy == nullptr)
    {
        return;
    }
    ContactCallback callback(collider, collider.m_Proxy->object, known, out);
    m_Bullet->world.contactTest(&collider.m_Proxy->object, callback);
}

void PhysicsWorld::CollectSwept(const Collider& collider, const glm::vec3& motion,
                                const ContactTracker& known, std::vector<Collider*>& out)
{
    ColliderProxy* proxy = collider.m_Proxy;
    if (proxy == nullptr || glm::dot(motion, motion) <= 0.0f)
    {
        return;
    }
    // The sweep starts where Bullet has the collider now, so that must be the start of the motion
    // and not its end.
    const btTransform from = proxy->object.getWorldTransform();
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBullet(motion));
    SweptCallback callback(collider, known, out);
    // The cast holds because each shape that BuildShape makes is convex: box, sphere, hull or
    // capsule.
    m_Bullet->world.convexSweepTest(static_cast<const btConvexShape*>(proxy->shape.get()), from, to,
                                    callback);
}

// Moves just the Bullet object and leaves the Transform alone. The controller must be in the
// world, as its proxy is used unchecked; Penetration tests for that beforehand.
void PhysicsWorld::PlaceCapsule(const CharacterController& controller, const glm::vec3& center)
{
    ColliderProxy& proxy = *controller.m_Proxy;
    proxy.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    // The next sync puts it back where its Transform says.
    proxy.matrix = glm::mat4(std::numeric_limits<float>::quiet_NaN());
    // Other queries see the capsule at its new place, so results that callers kept for its layer
    // no longer hold.
    Changed(controller);
    m_Bullet->world.updateSingleAabb(&proxy.object);
}

// Sweeps the capsule's shape from a given point rather than from where its object stands, so
// several steps can be tried in a row without moving anything. The caller's hit is unchanged when
// nothing stops it.
bool PhysicsWorld::SweepSolid(const CharacterController& controller, const glm::vec3& from,
                              const glm::vec3& motion, SweepHit& hit)
{
    const ColliderProxy* proxy = controller.m_Proxy;
    if (proxy == nullptr || glm::dot(motion, motion) <= 0.0f)
    {
        return false;
    }
    const btVector3 start = ToBullet(from);
    const btVector3 end = ToBullet(from + motion);
    SolidSweepCallback callback(*this, controller, start, end);
    m_Bullet->world.convexSweepTest(static_cast<const btConvexShape*>(proxy->shape.get()),
                                    btTransform(btQuaternion::getIdentity(), start),
                                    btTransform(btQuaternion::getIdentity(), end), callback);
    if (!callback.hasHit())
    {
        return false;
    }
    // The share of the motion covered before contact: 0.25 of a motion of length 4 means the
    // capsule stops after 1.
    hit.fraction = callback.m_closestHitFraction;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.collider = ColliderOf(callback.m_hitCollisionObject);
    return true;
}

// Returns the shift that frees the capsule from its deepest contact, or zero if there is none
// beyond the slop. One push may lead into another collider, so a caller in a tight corner may need
// to ask again.
glm::vec3 PhysicsWorld::Penetration(const CharacterController& controller, const glm::vec3& center)
{
    if (controller.m_Proxy == nullptr)
    {
        return glm::vec3(0.0f);
    }
    // This is a lasting side effect: the capsule's object stays at the tested centre after the
    // call.
    PlaceCapsule(controller, center);
    PenetrationCallback callback(*this, controller, controller.m_Proxy->object);
    m_Bullet->world.contactTest(&controller.m_Proxy->object, callback);
    return callback.push;
}

} // namespace engine
