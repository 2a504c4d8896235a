/*
 * Turns the overlaps of each physics step into enter and exit calls by comparing this step's pairs
 * with the last step's. Record gathers pairs between steps; Step takes them over, adds what
 * overlaps now, sorts and removes duplicates, then reports the differences. Both lists must stay
 * sorted by Less, because Contains is a binary search. Pairs hold ids instead of pointers, so each
 * collider is looked up again before it is used, even after a handler destroyed it.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <tuple>

namespace engine
{
namespace
{
// Null both for an id that no longer resolves and for an object that is not a collider.
Collider* ResolveCollider(ObjectId id)
{
    return dynamic_cast<Collider*>(Object::Resolve(id));
}

bool SameId(const ObjectId& x, const ObjectId& y)
{
    return x.index == y.index && x.generation == y.generation;
}
} // namespace

// The smaller id goes first, so a pair is the same whichever side met the other: indices 7 and 3
// are stored as 3, 7 both ways. The generation decides between equal indices.
ContactTracker::Pair ContactTracker::MakePair(const Collider& a, const Collider& b)
{
    const ObjectId x = a.Id();
    const ObjectId y = b.Id();
    const bool ordered = std::tie(x.index, x.generation) < std::tie(y.index, y.generation);
    return ordered ? Pair{x, y} : Pair{y, x};
}

bool ContactTracker::Less(const Pair& x, const Pair& y)
{
    return std::tie(x.a.index, x.a.generation, x.b.index, x.b.generation) <
           std::tie(y.a.index, y.a.generation, y.b.index, y.b.generation);
}

bool ContactTracker::Contains(const std::vector<Pair>& sorted, const Pair& pair)
{
    return std::binary_search(sorted.begin(), sorted.end(), pair, Less);
}

// Room for the pairs of a busy frame, so the steps of a run do not allocate.
ContactTracker::ContactTracker()
{
    constexpr size_t k_ExpectedPairs = 256;
    m_Recorded.reserve(k_ExpectedPairs);
    m_Touching.reserve(k_ExpectedPairs);
    m_Previous.reserve(k_ExpectedPairs);
    m_Found.reserve(k_ExpectedPairs);
    m_Receivers.reserve(k_ExpectedPairs);
}

void ContactTracker::Record(const Collider& a, const Collider& b)
{
    m_Recorded.push_back(MakePair(a, b));
}

// Searches linearly because neither list is sorted while pairs are still being gathered. Between
// steps m_Touching is empty, so only the recorded pairs count.
bool ContactTracker::Knows(const Collider& a, const Collider& b) const
{
    const Pair pair = MakePair(a, b);
    const auto same = [&pair](const Pair& known)
    { return SameId(known.a, pair.a) && SameId(known.b, pair.b); };
    return std::any_of(m_Recorded.begin(), m_Recorded.end(), same) ||
           std::any_of(m_Touching.begin(), m_Touching.end(), same);
}

void ContactTracker::Clear()
{
    m_Recorded.clear();
    m_Touching.clear();
    m_Previous.clear();
}

void ContactTracker::Step(PhysicsWorld& world)
{
    world.Sync();
    // Calls made below may record new sweeps; those belong to the next step.
    m_Touching.assign(m_Recorded.begin(), m_Recorded.end());
    m_Recorded.clear();
    CollectTouching(world);
    // A pair can be both recorded by a sweep and found overlapping now. Sorting puts such
    // duplicates side by side, which unique needs, and a single entry means a single call.
    std::sort(m_Touching.begin(), m_Touching.end(), Less);
    m_Touching.erase(std::unique(m_Touching.begin(), m_Touching.end(),
                                 [](const Pair& x, const Pair& y)
                                 { return SameId(x.a, y.a) && SameId(x.b, y.b); }),
                     m_Touching.end());

    for (const Pair& pair : m_Touching)
    {
        if (!Contains(m_Previous, pair))
        {
            Report(pair, Call::Enter);
        }
    }
    for (const Pair& pair : m_Previous)
    {
        if (!Contains(m_Touching, pair))
        {
            Report(pair, Call::Exit);
        }
    }
    // The sorted list becomes the next step's m_Previous, and swapping keeps the reserved room of
    // both vectors. A pair that ended is not carried over, so its exit is considered only once.
    m_Previous.swap(m_Touching);
    m_Touching.clear();
}

// Only colliders that move with a controller look for contacts; static content never pairs by itself.
void ContactTracker::CollectTouching(PhysicsWorld& world)
{
    for (CharacterController* controller : world.controllers())
    {
        for (Collider* mover : controller->riders())
        {
            if (mover->pendingDestroy())
            {
                continue;
            }
            m_Found.clear();
            world.CollectTouching(*mover, *this, m_Found);
            for (const Collider* other : m_Found)
            {
                m_Touching.push_back(MakePair(*mover, *other));
            }
        }
    }
}

void ContactTracker::Report(const Pair& pair, Call call)
{
    Collider* a = ResolveCollider(pair.a);
    Collider* b = ResolveCollider(pair.b);
    // A pair whose collider left the world (disabled or destroyed) ends without a call.
    if (a == nullptr || b == nullptr || !PhysicsWorld::Contains(*a) || !PhysicsWorld::Contains(*b))
    {
        return;
    }
    Notify(a->gameObject(), pair.b, call);
    // Handlers on the first object may have destroyed either collider, so both ids are checked
    // again before the second object is told.
    if (Collider* stillB = ResolveCollider(pair.b); stillB != nullptr && Object::IsAlive(pair.a))
    {
        Notify(stillB->gameObject(), pair.a, call);
    }
}

void ContactTracker::Notify(GameObject& object, ObjectId otherId, Call call)
{
    // Ids are copied first because a handler may add or remove components, which would upset a
    // walk over the live list. Components added meanwhile do not get this call.
    m_Receivers.clear();
    for (const auto& component : object.components())
    {
        m_Receivers.push_back(component->Id());
    }
    for (const ObjectId& id : m_Receivers)
    {
        // Looked up for every receiver, since an earlier handler may have destroyed or disabled
        // this component or destroyed the other collider.
        auto* component = static_cast<Component*>(Object::Resolve(id));
        Collider* other = ResolveCollider(otherId);
        if (component == nullptr || other == nullptr || !component->isActiveAndEnabled())
        {
            continue;
        }
        if (call == Call::Enter)
        {
            component->OnTriggerEnter(*other);
        }
        else
        {
            component->OnTriggerExit(*other);
        }
    }
}

} // namespace engine
