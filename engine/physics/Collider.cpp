#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine
{

Collider::Collider(const Collider& other)
    : Component(other), m_IsTrigger(other.m_IsTrigger), m_ShapeRevision(other.m_ShapeRevision)
{
}

// The world forgets its colliders when it goes away first, so this only acts while it is alive.
Collider::~Collider()
{
    if (m_Proxy != nullptr)
    {
        Physics::World().Remove(*this);
    }
}

void Collider::OnEnable() { Physics::World().Add(*this); }

void Collider::OnDisable() { Physics::World().Remove(*this); }

} // namespace engine
