/*
 * Turns a collider's local shape into world-space dimensions and bounds, and ties its enabled
 * state to membership in the physics world. OnEnable adds it and OnDisable removes it. The
 * destructor has the world forget it while either proxy pointer is still set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine
{

ColliderShape ColliderShape::Scaled(const glm::vec3& scale) const
{
    ColliderShape scaled = *this;
    scaled.size = size * scale;
    if (kind == ColliderShapeKind::Capsule)
    {
        // The capsule stays round, so the larger horizontal scale wins, and its height never drops
        // below its two caps. Radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5 and
        // height 3, a sphere.
        scaled.radius = radius * std::max(scale.x, scale.z);
        scaled.height = std::max(height * scale.y, 2.0f * scaled.radius);
    }
    else
    {
        scaled.radius = radius * std::max({scale.x, scale.y, scale.z});
    }
    return scaled;
}

// Both proxy pointers stay null, so destroying a copy that was never enabled does not reach the
// world.
Collider::Collider(const Collider& other)
    : Component(other), m_IsTrigger(other.m_IsTrigger), m_ShapeRevision(other.m_ShapeRevision)
{
}

// The world forgets its colliders when it goes away first, so this only acts while it is alive.
Collider::~Collider()
{
    if (m_Proxy != nullptr || m_Parked != nullptr)
    {
        Physics::World().Forget(*this);
    }
}

Bounds Collider::bounds() const
{
    const ColliderShape local = shape();
    const Transform& placement = transform();
    if (local.kind == ColliderShapeKind::Box || local.kind == ColliderShapeKind::Ramp)
    {
        return Bounds{local.center, local.size * 0.5f}.Transformed(placement.localToWorldMatrix());
    }
    const ColliderShape scaled = local.Scaled(glm::abs(placement.lossyScale()));
    const glm::vec3 center = placement.TransformPoint(local.center);
    if (local.kind == ColliderShapeKind::Capsule)
    {
        return Bounds{center, glm::vec3(scaled.radius, scaled.height * 0.5f, scaled.radius)};
    }
    return Bounds{center, glm::vec3(scaled.radius)};
}

void Collider::OnEnable()
{
    Physics::World().Add(*this);
}

void Collider::OnDisable()
{
    Physics::World().Remove(*this);
}

} // namespace engine
