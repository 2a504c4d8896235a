#pragma once
// Internal: the contact pairs of the last physics step and the calls when they start and end.
// A pair is touching in a step when its colliders overlap at the step, or when a controller's Move met it
// since the previous step (so a pair passed through within one frame still starts, and ends a step later).
#include "engine/core/Object.h"

#include <vector>

namespace engine
{

class Collider;
class GameObject;
class PhysicsWorld;

class ContactTracker
{
public:
    ContactTracker();

    // A pair a sweep met: it counts as touching at the next step.
    void Record(const Collider& a, const Collider& b);
    // Whether the pair already counts as touching at the next step (or, within it, at this one): finding it
    // again would change nothing.
    bool Knows(const Collider& a, const Collider& b) const;
    // Finds the touching pairs, calls OnTriggerEnter for the new ones and OnTriggerExit for the ended ones.
    void Step(PhysicsWorld& world);
    void Clear();

private:
    struct Pair
    {
        ObjectId a;
        ObjectId b;
    };
    enum class Call
    {
        Enter,
        Exit,
    };

    static Pair MakePair(const Collider& a, const Collider& b);
    static bool Less(const Pair& x, const Pair& y);
    static bool Contains(const std::vector<Pair>& sorted, const Pair& pair);
    void CollectTouching(PhysicsWorld& world);
    void Report(const Pair& pair, Call call);
    void Notify(GameObject& object, ObjectId otherId, Call call);

    std::vector<Pair> m_Recorded;
    std::vector<Pair> m_Touching;
    std::vector<Pair> m_Previous;
    std::vector<Collider*> m_Found;
    std::vector<ObjectId> m_Receivers;
};

} // namespace engine
